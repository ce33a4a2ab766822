/*
 * Follows one press at a time across frames. Update finds the object under the pointer, tells it
 * that the press starts or goes on, and keeps it in the static LastInteractableItem. When a later
 * frame finds another object or none, that pointer tells Update whom to send InteractionEnd.
 */
#include "controllers/PlayerInput.h"

#include "core/InteractableComponent.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"

using engine::Input;

void PlayerInput::Awake() {
    m_camera = engine::Camera::ForScene(scene());
}

// The pointer is static and outlives this component, so it is cleared here; the object gets no
// InteractionEnd.
void PlayerInput::OnDestroy() {
    InteractableComponent::LastInteractableItem = nullptr;
}

bool PlayerInput::IsInteractionStart() {
    if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == Input::TouchPhase::Began) return true;
    return false;
}

bool PlayerInput::IsPointerOverUI() {
    if (Input::GetMouseButton(0) && Input::IsPointerOverUI()) return true;
    // Each touch is tested at its own position, and one over the interface is enough: with one
    // finger on a pet and another on a button, the room gets no press that frame.
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::IsPointerOverUI(Input::GetTouch(i).position)) return true;
    return false;
}

bool PlayerInput::IsScreenAction() {
    return IsMouseDown() || IsTap();
}
bool PlayerInput::IsMouseDown() {
    return Input::GetMouseButton(0);
}
bool PlayerInput::IsTap() {
    return Input::touchCount() > 0;
}

// The touchable object under the pointer: the first collider the camera's ray hits.
InteractableComponent* PlayerInput::TouchedObject() const {
    if (!m_camera) return nullptr;
    engine::RaycastHit2D hit =
        engine::Physics2D::GetRayIntersection(*m_camera, Input::mousePosition());
    if (!hit.collider) return nullptr;
    return hit.collider->gameObject().GetComponent<InteractableComponent>();
}

void PlayerInput::Update() {
    if (IsScreenAction() && !IsPointerOverUI()) {
        if (InteractableComponent* touched = TouchedObject()) {
            // A press that slides from one object onto another leaves the first: it ends there,
            // or a stroked pet would go on being stroked for ever.
            InteractableComponent* last = InteractableComponent::LastInteractableItem;
            if (last && last != touched) {
                // Cleared before the call, so code run by InteractionEnd no longer finds this
                // object as the current one.
                InteractableComponent::LastInteractableItem = nullptr;
                last->InteractionEnd();
            }
            // An object reached by sliding gets InteractionInProgress without a start, because the
            // press began elsewhere.
            if (IsInteractionStart())
                touched->InteractionStart();
            else
                touched->InteractionInProgress();
            InteractableComponent::LastInteractableItem = touched;
            return;
        }
    }
    // Reached when nothing is pressed, the pointer is over the interface, or no touchable object
    // is under it; a press still open ends here, once.
    if (InteractableComponent::LastInteractableItem) {
        InteractableComponent* last = InteractableComponent::LastInteractableItem;
        InteractableComponent::LastInteractableItem = nullptr;
        last->InteractionEnd();
    }
}
