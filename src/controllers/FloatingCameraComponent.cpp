/*
 * Moves the camera sideways with the player's pointer and brings it back when it is left outside
 * the allowed range. LateUpdate handles the drag and FixedUpdate the glide back; m_IsDragging
 * keeps the glide from pulling against a drag. Both recompute the range first, since the view's
 * width can change.
 */
#include "controllers/FloatingCameraComponent.h"

#include <algorithm>
#include <cmath>

#include "controllers/GameController.h"
#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "pets/PetController.h"
#include "room/RoomLayout.h"

void FloatingCameraComponent::Awake() {
    m_camera = GetComponent<engine::Camera>();
    // Must be stored before UpdateDragRange, which uses its x, and it is also the point the glide
    // heads for.
    m_DefaultPosition = transform().position();
    // The room does not change width while the scene runs.
    m_roomHalfWidth = RoomLayout::Shipped()->HalfWidth();
    UpdateDragRange();
    PetController::OnInteractionInProgress.Add(
        this, &FloatingCameraComponent::LockCameraCameraForAMoment);
}

void FloatingCameraComponent::OnDestroy() {
    PetController::OnInteractionInProgress.Remove(
        this, &FloatingCameraComponent::LockCameraCameraForAMoment);
}

void FloatingCameraComponent::LockCameraCameraForAMoment(PetController*) {
    // Each notice moves the end of the lock forward, so repeated notices hold the camera and the
    // lock runs out by itself after the last one.
    lockCameraDragTillTimestamp = TimeUtils::Now() + GameConfigRepo::_03sec;
}

// The view's half width follows the output's shape, which the drawing gives the camera every
// frame (a resized window, a landscape screen): the walls stay at the screen's edges.
void FloatingCameraComponent::UpdateDragRange() {
    float halfWidth = m_camera ? m_camera->halfWidth() : 0;
    // With a room half width of 10, a default x of 0 and a view half width of 6, the range is 4. A
    // view half width of 12 would give -2, which becomes 0.
    m_DragRange = std::max(0.0f, m_roomHalfWidth - (m_DefaultPosition.x + halfWidth));
}

void FloatingCameraComponent::LateUpdate() {
    UpdateDragRange();
    bool feeding =
        GameController::_ && GameController::_->ActiveAction() == GameController::Actions::Feed;
    // A locked frame also ends the drag. If the pointer is still down when the lock ends, a new
    // drag starts from where it is then, so the camera does not jump.
    DragCamera(lockCameraDragTillTimestamp < TimeUtils::Now() && !feeding);
}

void FloatingCameraComponent::MoveTo(engine::Vector2 position) {
    transform().SetPosition(position);
}

void FloatingCameraComponent::DragCamera(bool isPlayerAbleToDrag) {
    if (!isPlayerAbleToDrag || !GameController::isPlayerTapOnScreen()) {
        m_IsDragging = false;
        return;
    }
    engine::Vector2 p = GameController::GetMousePosition();
    if (!m_IsDragging) {
        m_DraggingBeginMousePosition = p;
        m_IsDragging = true;
        return;  // the first frame of a drag does not move the camera
    }
    engine::Vector2 camera = transform().position();
    // The camera moves against the pointer, so the room seems to follow it: from x = 1, a pointer
    // going from 2 to 2.5 gives 0.5.
    float newX = camera.x - (p.x - m_DraggingBeginMousePosition.x);
    if (std::fabs(newX) <= m_DragRange + 1) {
        MoveTo({newX, camera.y});
        // Read again after the move instead of reusing p, so the next frame's difference starts
        // from the pointer as measured with the camera in its new place.
        m_DraggingBeginMousePosition = GameController::GetMousePosition();
    } else {
        // Stops at one unit past the range: with a range of 4, a newX of 5.6 becomes 5. The drag's
        // starting point is left unchanged here.
        MoveTo({newX < 0 ? -(m_DragRange + 1) : m_DragRange + 1, camera.y});
    }
}

void FloatingCameraComponent::FixedUpdate() {
    UpdateDragRange();
    MoveToAllowedRange();
}

void FloatingCameraComponent::MoveToAllowedRange() {
    engine::Vector2 camera = transform().position();
    if (std::fabs(camera.x) <= m_DragRange || m_IsDragging) return;
    float step = m_AutoMoveCameraSpeed * engine::Time::deltaTime;
    engine::Vector2 towards = m_DefaultPosition - camera;
    float distance = towards.Magnitude();
    // A distance of zero takes the first branch, which avoids dividing by it. With a range of 4
    // and a step of 0.16, a camera at 4.5 goes to 4.34; from 4.1 it would reach 3.94, and the
    // clamp below stops it at 4.
    engine::Vector2 next =
        distance <= step ? m_DefaultPosition : camera + towards / distance * step;
    // Back to the nearer edge of the allowed range, not further.
    if (camera.x < 0)
        next.x = std::min(next.x, -m_DragRange);
    else
        next.x = std::max(next.x, m_DragRange);
    MoveTo(next);
}

// Tests x only, on both sides of 0. A delta of 1 matches the furthest a drag can go.
bool FloatingCameraComponent::CheckIsPositionInRange(engine::Vector2 position,
                                                     float allowedDelta) const {
    return std::fabs(position.x) <= m_DragRange + allowedDelta;
}
