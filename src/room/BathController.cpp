#include "room/BathController.h"

#include "engine/ParticleSystem.h"

void BathController::Awake() {
    IGameController::OnActiveActionStatusChange.Add(this, &BathController::OnActionChange);
}

void BathController::OnDestroy() {
    IGameController::OnActiveActionStatusChange.Remove(this, &BathController::OnActionChange);
}

void BathController::OnActionChange(IGameController::Actions mode) {
    if (!bubles) return;
    if (mode == IGameController::Actions::Wash)
        bubles->Play();
    else
        bubles->Stop();
}

void BathController::InteractionStart() {
    PlaySound();
    if (IGameController::_) IGameController::_->ClickBath();
}
