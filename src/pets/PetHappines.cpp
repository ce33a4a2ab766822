/*
 * Raises a pet's happiness while it is stroked. Interaction runs once per frame and leads either
 * to Stroke, which moves the stored deadline HappinesTillTimestamp, or to EndStroking, which stops
 * the effect. The deadline is the real state: HappinesPersent is a reading of it that stays as it
 * was until CheckValue runs again.
 */
#include "pets/PetHappines.h"

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/TimeUtils.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "pets/PetNeed.h"
#include "pets/PetVisuals.h"

std::unique_ptr<PetHappines> PetHappines::Get(PetController& pet,
                                              engine::ParticleSystem* pettingAnimation) {
    return std::make_unique<PetHappines>(pet, pettingAnimation);
}

PetHappines::PetHappines(PetController& pet, engine::ParticleSystem* pettingAnimation)
    : m_Pet(pet), m_PettingAnimation(pettingAnimation) {}

void PetHappines::Interaction(bool isInteraction) {
    if (IsStroking(isInteraction))
        Stroke();
    else
        EndStroking();
}

// A pet that starts eating or dies (IsX_X) fails this test even under a held press, so Interaction
// then ends the stroke. The controller pointer is tested before it is used.
bool PetHappines::IsStroking(bool isInteraction) const {
    return isInteraction && IGameController::_ &&
           IGameController::_->ActiveAction() == IGameController::Actions::Pet &&
           !m_Pet.Food->IsEating() && !m_Pet.Data->IsX_X;
}

void PetHappines::Stroke() {
    if (!IsPetting) {
        PetVisuals::Play(m_PettingAnimation);
        IsPetting = true;
    }
    // Stroking earns care gold on every frame, whether or not a step is taken.
    m_Pet.GetCoinForAction();
    if (!m_Pet.IsActionAllowed()) return;
    PetData& data = *m_Pet.Data;
    // A step adds a hundredth of the full duration: a pet at 40% goes to 41%, and one at 99.5%
    // stops at 100%.
    data.HappinesTillTimestamp =
        RaiseNeedDeadline(data.HappinesTillTimestamp, TimeUtils::Now(),
                          GameConfigRepo::happyDuration / 100, GameConfigRepo::happyDuration);
    m_Pet.RebootActionDelayCounter();
}

void PetHappines::EndStroking() {
    // Makes the end run once per stroke, so frames without a press do not schedule the
    // notification again.
    if (!IsPetting) return;
    PetVisuals::Stop(m_PettingAnimation);
    IsPetting = false;
    ScheduleNotification(0);
}

void PetHappines::CheckValue() {
    PetData& data = *m_Pet.Data;
    // Time left over the full duration, not clamped: a deadline already past gives a level below
    // zero.
    data.HappinesPersent =
        (data.HappinesTillTimestamp - TimeUtils::Now()) / GameConfigRepo::happyDuration;
}

void PetHappines::IncreaseValue(double seconds) {
    m_Pet.Data->HappinesTillTimestamp += seconds;
    ScheduleNotification(0);
}

void PetHappines::ResetValue() {
    m_Pet.Data->HappinesTillTimestamp = TimeUtils::Now();
}

void PetHappines::ScheduleNotification(double postponeSeconds) {
    if (!GameConfigRepo::displayHappinesNotification) return;
    m_Pet.ScheduleNotification(
        "BORED_STATE", [](const PetData& pet) { return pet.HappinesTillTimestamp; },
        "is bored " + GameConfigRepo::EMOJI_BALL, postponeSeconds);
}
