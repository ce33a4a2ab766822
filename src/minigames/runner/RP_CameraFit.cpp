#include "minigames/runner/RP_CameraFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"

void RP_CameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return;
    const float aspect = float(camera->pixelWidth()) / float(camera->pixelHeight());
    camera->orthographicSize = std::max(halfWidth / aspect, minHalfHeight);
    const float halfHeight = camera->orthographicSize;
    transform().SetPosition({0, groundY + halfHeight * (1 - 2 * groundFromBottom)});
}
