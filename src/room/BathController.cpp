#include "room/BathController.h"

#include "engine/ParticleSystem.h"

void BathController::Awake() {
    GameController::OnActiveActionStatusChange.Add(this, &BathController::OnActionChange);
}

void BathController::OnDestroy() {
    GameController::OnActiveActionStatusChange.Remove(this, &BathController::OnActionChange);
}

void BathController::OnActionChange(GameController::Actions mode) {
    if (!bubles) return;
    if (mode == GameController::Actions::Wash)
        bubles->Play();
    else
        bubles->Stop();
}

void BathController::InteractionStart() {
    PlaySound();
    if (GameController::_) GameController::_->ClickBath();
}
