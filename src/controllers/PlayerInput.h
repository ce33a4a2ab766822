#pragma once
#include "engine/Component.h"

class InteractableComponent;
namespace engine {
class Camera;
}

// Turns the pointer (mouse or touch) into the three-step press protocol on the room's
// touchable objects: start on the frame the press begins, in progress on every later frame,
// end when it is released or leaves every touchable object. Presses on the interface never
// reach the room.
class PlayerInput final : public engine::Component {
public:
    // The primary or secondary button went down, or a touch began, in this frame.
    static bool IsInteractionStart();
    // The primary button is held over the interface, or a current touch is over it.
    static bool IsPointerOverUI();
    static bool IsScreenAction();  // the primary button is held or a touch exists
    static bool IsMouseDown();     // the primary button is held
    static bool IsTap();           // a touch exists

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    InteractableComponent* TouchedObject() const;
    engine::Camera* m_camera = nullptr;
};
