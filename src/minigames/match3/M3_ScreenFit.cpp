#include "minigames/match3/M3_ScreenFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

float M3_ScreenFit::OrthographicSizeFor(int pixelWidth, int pixelHeight) const {
    using engine::ui::Canvas;
    // The interface is scaled by the smaller of the two factors; the world follows it.
    const float canvasScale = std::min(float(pixelWidth) / Canvas::kReferenceWidth,
                                       float(pixelHeight) / Canvas::kReferenceHeight);
    return float(pixelHeight) / (2.0f * canvasUnitsPerWorldUnit * canvasScale);
}

void M3_ScreenFit::Awake() {
    Fit();
}

// After the frame's work, so that the drawing and the next frame's input use the same view.
void M3_ScreenFit::LateUpdate() {
    Fit();
}

void M3_ScreenFit::Fit() {
    transform().SetPosition(lookAt);
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = OrthographicSizeFor(camera->pixelWidth(), camera->pixelHeight());
}
