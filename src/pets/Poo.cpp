#include "pets/Poo.h"

#include "core/IGameController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "pets/PetVisuals.h"

void Poo::OnDestroy() {
    // A finger still on the dropping sends no end notice to a dropping that is gone.
    if (LastInteractableItem == this) LastInteractableItem = nullptr;
}

void Poo::Awake() {
    if (!picture) picture = GetComponent<engine::SpriteRenderer>();
}

// A dropping already being cleaned ignores further taps, so the room's count falls once per
// dropping.
void Poo::InteractionStart() {
    if (clicked) return;
    clicked = true;
    PlaySound();
    StartCoroutine(DeletePoo());
}

engine::Routine Poo::DeletePoo() {
    if (IGameController::_) IGameController::_->removePoo();
    PetVisuals::SetTrigger(mopAnimation, "doClean");
    co_await engine::WaitForSeconds(cleaningDuration);
    if (picture) scene().Destroy(picture);
    picture = nullptr;
    co_await engine::WaitForSeconds(removeGOCounter);
    scene().Destroy(&gameObject());
}
