/*
 * Reads the pointer for the main scene, as a held press, a world position or a collider hit.
 */
#include "core/IGameController.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

bool IGameController::isPlayerTapOnScreen() {
    using engine::Input;
    if (!Input::GetMouseButton(0) && Input::touchCount() == 0) return false;
    if (Input::IsPointerOverUI()) return false;
    // The first finger is tested at its own position, besides the pointer test above; further
    // fingers are not looked at.
    return Input::touchCount() == 0 || !Input::IsPointerOverUI(Input::GetTouch(0).position);
}

engine::Vector2 IGameController::GetMousePosition() {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the result is the world origin, which a caller can't tell from a real
    // position there.
    return camera ? camera->ScreenToWorldPoint(engine::Input::mousePosition()) : engine::Vector2{};
}

engine::Vector2 IGameController::GetMouseClickPosition() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::RaycastHit2D hit =
        engine::Physics2D::GetRayIntersection(*camera, engine::Input::mousePosition());
    return hit ? hit.point : engine::Vector2{};
}
