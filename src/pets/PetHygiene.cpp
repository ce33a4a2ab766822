/*
 * Raises a pet's hygiene while it is pressed in the washing mode. Interaction picks Wash or
 * EndWashing in each frame, and IsWashing remembers between frames whether the effect runs. The
 * level is kept as the deadline ClearTillTimestamp, from which CheckValue derives HygienePersent.
 */
#include "pets/PetHygiene.h"

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/TimeUtils.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "pets/PetNeed.h"
#include "pets/PetVisuals.h"

std::unique_ptr<PetHygiene> PetHygiene::Get(PetController& pet, engine::ParticleSystem* animation) {
    return std::make_unique<PetHygiene>(pet, animation);
}

PetHygiene::PetHygiene(PetController& pet, engine::ParticleSystem* animation)
    : m_Pet(pet), m_Animation(animation) {}

void PetHygiene::Interaction(bool isInteraction) {
    if (IsBeingWashed(isInteraction))
        Wash();
    else
        EndWashing();
}

// Eating or death (IsX_X) makes this false during a held press too, which sends Interaction to
// EndWashing and stops the bubbles.
bool PetHygiene::IsBeingWashed(bool isInteraction) const {
    return isInteraction && IGameController::_ &&
           IGameController::_->ActiveAction() == IGameController::Actions::Wash &&
           !m_Pet.Food->IsEating() && !m_Pet.Data->IsX_X;
}

void PetHygiene::Wash() {
    if (!IsWashing) {
        PetVisuals::Play(m_Animation);
        IsWashing = true;
    }
    // Frames refused here still count as washing: the bubbles and IsWashing are already on, and
    // only the coin and the step wait for the delay that RebootActionDelayCounter restarts.
    if (!m_Pet.IsActionAllowed()) return;
    // Washing earns care gold only on the frames that take a step.
    m_Pet.GetCoinForAction();
    PetData& data = *m_Pet.Data;
    data.ClearTillTimestamp =
        RaiseNeedDeadline(data.ClearTillTimestamp, TimeUtils::Now(),
                          GameConfigRepo::clearDuration / 100, GameConfigRepo::clearDuration);
    m_Pet.RebootActionDelayCounter();
}

void PetHygiene::EndWashing() {
    // Interaction comes here on every frame that does not wash, so without this guard the effect
    // would be stopped and the notification scheduled over and over.
    if (!IsWashing) return;
    PetVisuals::Stop(m_Animation);
    ScheduleNotification(0);
    IsWashing = false;
}

void PetHygiene::CheckValue() {
    PetData& data = *m_Pet.Data;
    // Half the duration left reads as 0.5; an overdue deadline reads as a negative level.
    data.HygienePersent =
        (data.ClearTillTimestamp - TimeUtils::Now()) / GameConfigRepo::clearDuration;
}

void PetHygiene::IncreaseValue(double seconds) {
    m_Pet.Data->ClearTillTimestamp += seconds;
    ScheduleNotification(0);
}

void PetHygiene::ResetValue() {
    m_Pet.Data->ClearTillTimestamp = TimeUtils::Now();
}

void PetHygiene::ScheduleNotification(double postponeSeconds) {
    if (!GameConfigRepo::displayHygieneNotification) return;
    m_Pet.ScheduleNotification(
        "DIRTY_STATE", [](const PetData& pet) { return pet.ClearTillTimestamp; },
        "needs bath " + GameConfigRepo::EMOJI_BATH, postponeSeconds);
}
