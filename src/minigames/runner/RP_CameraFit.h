#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

// Fits the runner's camera to the window. The width decides the scale: on a phone held
// upright the view spans a short stretch, from just behind the pet to a second or so ahead of
// it, so the pet and the obstacles are big; a wide window shows a longer stretch. The ground
// is a thin strip at the bottom and the sky fills the rest. It also keeps the sky covering
// the view, the sun in its corner and the spawn point just past the right edge, so that
// obstacles always come in from off screen.
class RP_CameraFit final : public engine::Component {
public:
    // The world's rectangle in view (world units).
    struct View {
        float left = 0, right = 0, bottom = 0, top = 0;
    };

    float uprightLeft = -5.4f;  // world x of the edges on a phone held upright
    float uprightRight = 2.9f;
    float wideLeft = -6;  // and in a window wider than tall
    float wideRight = 7.5f;
    float minHalfHeight = 3;            // world units; a very wide window still shows the jumps
    float groundY = 0;                  // world y of the ground's top
    float groundShare = 0.08f;          // share of the view's height below the ground's top
    float spawnMargin = 1.2f;           // world units between the right edge and the spawn point
    engine::GameObject* sky = nullptr;  // a picture stretched over the whole view
    engine::GameObject* sun = nullptr;  // kept near the top-right corner
    engine::GameObject* spawnPoint = nullptr;  // moved along x only

    // The view for a screen of that size in pixels.
    View ViewFor(int pixelWidth, int pixelHeight) const;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    void PlaceSky(const View& view) const;
};
