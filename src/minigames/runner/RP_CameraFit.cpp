#include "minigames/runner/RP_CameraFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"

void RP_CameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera || camera->pixelWidth() <= 0 || camera->pixelHeight() <= 0) return;
    const float aspect = float(camera->pixelWidth()) / float(camera->pixelHeight());
    const float halfHeight = std::max((right - left) / 2 / aspect, minHalfHeight);
    camera->orthographicSize = halfHeight;
    const float groundShare = aspect < 1 ? groundShareUpright : groundShareWide;
    transform().SetPosition({(left + right) / 2, groundY + halfHeight * (1 - 2 * groundShare)});
}
