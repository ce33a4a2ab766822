/*
 * Ties the bath's foam and bubbles to the washing mode that the game controller holds. A tap only
 * reports ClickBath(); the effects change when the controller announces its new mode, so they also
 * follow a switch made elsewhere.
 */
#include "room/BathController.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

void BathController::Awake() {
    IGameController::OnActiveActionStatusChange.Add(this, &BathController::OnActionChange);
}

// The scene may start in washing mode no more than in any other; the foam follows the mode.
void BathController::Start() {
    // Without a game controller this is false, and the foam starts hidden.
    bool washing =
        IGameController::_ && IGameController::_->ActiveAction() == IGameController::Actions::Wash;
    if (foam) foam->SetActive(washing);
}

void BathController::OnDestroy() {
    IGameController::OnActiveActionStatusChange.Remove(this, &BathController::OnActionChange);
}

void BathController::OnActionChange(IGameController::Actions mode) {
    if (foam) foam->SetActive(mode == IGameController::Actions::Wash);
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
