#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioClip;
}

// The base of everything the player can touch in the room (pets, droppings, fixtures, the
// delivery box, edit icons). PlayerInput calls the three steps of a press on it.
class InteractableComponent : public engine::Component {
public:
    // Raised with the sound of a touched object; the sound-effects player plays it.
    static inline engine::Event<std::shared_ptr<engine::AudioClip>> OnSoundTriggeredByInteraction;

    // The object that got the last start or in-progress notice from the input reader, or none.
    static inline InteractableComponent* LastInteractableItem = nullptr;

    std::shared_ptr<engine::AudioClip> interactionSound;  // may be empty

    // Whatever a subclass does when destroyed, the input reader stops naming it.
    ~InteractableComponent() override;

    // The frame the press begins on this object.
    virtual void InteractionStart() = 0;
    // Every later frame of the press over it.
    virtual void InteractionInProgress() = 0;
    // The press was released or left every touchable object.
    virtual void InteractionEnd() = 0;

protected:
    void PlaySound();
};
