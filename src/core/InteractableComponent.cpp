#include "core/InteractableComponent.h"

void InteractableComponent::PlaySound() {
    if (interactionSound) OnSoundTriggeredByInteraction.Invoke(interactionSound);
}
