#pragma once
#include "core/InteractableComponent.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

// A dropping on the floor of the room. A tap cleans it: the room's count falls at once, the
// mop works for a moment, the dropping vanishes and its object goes a little later.
class Poo final : public InteractableComponent {
public:
    engine::Animator* mopAnimation = nullptr;   // the mop, with its "doClean" trigger
    engine::SpriteRenderer* picture = nullptr;  // the dropping itself; the one on the object
                                                // unless set
    float cleaningDuration = 0.66f;             // s the mop works before the dropping vanishes
    float removeGOCounter = 3;                  // s the mop stays after that
    bool clicked = false;                       // being cleaned: further taps do nothing

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;

private:
    engine::Routine DeletePoo();
};
