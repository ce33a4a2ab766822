/*
 * Runs a pet's life on the deadline AliveTillTimestamp in its PetData: CheckValue marks an awake
 * pet dead once that has passed, sleep moves it later, and ResetValue derives it from the hunger
 * deadline, which must be reset first.
 */
#include "pets/PetX_X.h"

#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetSleep.h"
#include "pets/PetVisuals.h"
#include "ui/L10nTexts.h"

std::unique_ptr<PetX_X> PetX_X::Get(PetController& pet) {
    return std::make_unique<PetX_X>(pet);
}

PetX_X::PetX_X(PetController& pet) : m_Pet(pet) {}

void PetX_X::CheckValue() {
    if (m_Pet.Sleep->IsCurrentlySleeping()) return;
    PetData& data = *m_Pet.Data;
    // A deadline equal to now still counts as alive, and so does one that is NaN.
    if (!(data.AliveTillTimestamp < TimeUtils::Now())) return;
    data.IsX_X = true;
    m_Pet.Happines->ResetValue();
    m_Pet.Hygiene->ResetValue();
    PetVisuals::SetBool(m_Pet.PetAnimator, ConstAnimation::petX_X, true);
}

void PetX_X::IncreaseValue(double seconds) {
    m_Pet.Data->AliveTillTimestamp += seconds;
    ScheduleNotification(0);
}

void PetX_X::ResetValue() {
    PetData& data = *m_Pet.Data;
    data.AliveTillTimestamp = data.SatedTillTimestamp + GameConfigRepo::aliveDuration;
    data.IsX_X = false;
    data.IsX_XAcnowledged = false;
}

void PetX_X::ScheduleNotification(double postponeSeconds) {
    if (!GameConfigRepo::displayX_XNotification) return;
    // The lead time goes in as a negative postponement: with postponeSeconds 0 the offset is
    // -x_xNotifyBefore, ahead of the deadline.
    m_Pet.ScheduleNotification(
        "X_X_STATE", [](const PetData& pet) { return pet.AliveTillTimestamp; },
        L10nTexts::Get("notification.dying", "Is hungry") + " " + GameConfigRepo::EMOJI_BURGER,
        postponeSeconds - GameConfigRepo::x_xNotifyBefore);
}
