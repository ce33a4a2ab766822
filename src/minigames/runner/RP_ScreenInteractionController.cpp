/*
 * Decides whether a held primary press is meant for the world: a ray through the pointer must hit
 * something, and neither pointer nor first touch may be over the interface.
 */
#include "minigames/runner/RP_ScreenInteractionController.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

bool RP_ScreenInteractionController::IsPlayerTapOnScreen() const {
    using engine::Input;
    if (!Input::GetMouseButton(0)) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !engine::Physics2D::GetRayIntersection(*camera, Input::mousePosition()))
        return false;
    if (Input::IsPointerOverUI()) return false;
    return !(Input::touchCount() > 0 && Input::IsTouchOverUI(0));
}
