#include "core/InteractableComponent.h"

#include "core/PlayerInput.h"

InteractableComponent::~InteractableComponent() {
    if (PlayerInput::LastInteractableItem == this) PlayerInput::LastInteractableItem = nullptr;
}

void InteractableComponent::PlaySound() {
    if (interactionSound) OnSoundTriggeredByInteraction.Invoke(interactionSound);
}
