#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

class PetController;
namespace engine {
class Camera;
}

// Lets the player drag the room's camera sideways within the room, up to one unit beyond the
// edge, and glides it back to the edge when let go. Dragging is locked while a pet is being
// stroked or washed (for a moment after each notice) and while a food is dragged.
class FloatingCameraComponent final : public engine::Component {
public:
    engine::Vector2 m_DefaultPosition;
    engine::Vector2 m_DraggingBeginMousePosition;
    float m_DragRange = 0;  // how far the camera's x may be from 0: the room's edge at the screen's
    float m_AutoMoveCameraSpeed = 8;  // world units per second
    bool m_IsDragging = false;
    double lockCameraDragTillTimestamp = 0;  // unix seconds

    // A pet is being stroked or washed: hold the camera for 0.3 s.
    void LockCameraCameraForAMoment(PetController* pet);
    void DragCamera(bool isPlayerAbleToDrag);
    void MoveToAllowedRange();
    bool CheckIsPositionInRange(engine::Vector2 position, float allowedDelta) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void MoveTo(engine::Vector2 position);
    void UpdateDragRange();
    engine::Camera* m_camera = nullptr;
    float m_roomHalfWidth = 0;  // world units, from the room's layout
};
