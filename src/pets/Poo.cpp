#include "pets/Poo.h"

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "pets/PetVisuals.h"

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
    if (GameController::_) GameController::_->removePoo();
    PetVisuals::SetTrigger(mopAnimation, "doClean");
    co_await engine::WaitForSeconds(cleaningDuration);
    if (picture) scene().Destroy(picture);
    picture = nullptr;
    co_await engine::WaitForSeconds(removeGOCounter);
    scene().Destroy(&gameObject());
}
