/*
 * Clears the shared last-touched pointer on destruction and raises the event for touch sounds.
 */
#include "core/InteractableComponent.h"

InteractableComponent::~InteractableComponent() {
    if (LastInteractableItem == this) LastInteractableItem = nullptr;
}

void InteractableComponent::PlaySound() {
    if (interactionSound) OnSoundTriggeredByInteraction.Invoke(interactionSound);
}
