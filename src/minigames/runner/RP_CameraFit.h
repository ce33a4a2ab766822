#pragma once
#include "engine/Component.h"

// Fits the runner's camera to the window: the same stretch of the world across, from just
// behind the pet to where obstacles appear, whatever the aspect, so obstacles take the same
// time to cross a phone held upright as a wide desktop window; the ground's top at a fixed
// share of the height (low on an upright phone, where the sky is tall).
class RP_CameraFit final : public engine::Component {
public:
    float left = -6;                  // world x of the view's left edge
    float right = 7.5f;               // world x of the view's right edge
    float minHalfHeight = 3;          // world units; a very wide window still shows the jumps
    float groundY = 0;                // world y of the ground's top
    float groundShareUpright = 0.1f;  // share of the view's height below the ground's top
    float groundShareWide = 0.3f;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
