#pragma once
#include "engine/Component.h"

// Fits the runner's camera to the window: the same stretch of the world across, whatever the
// aspect, so obstacles take the same time to cross a phone held upright as a wide desktop
// window; the ground at a fixed share of the height.
class RP_CameraFit final : public engine::Component {
public:
    float halfWidth = 7.5f;         // world units from the centre to the left and right edges
    float minHalfHeight = 3;        // world units; a very wide window still shows the jumps
    float groundY = 0;              // world y of the ground's top
    float groundFromBottom = 0.3f;  // share of the view's height below the ground's top

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
