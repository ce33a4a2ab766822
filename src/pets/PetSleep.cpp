/*
 * Moves a pet between awake and asleep, by night mode and by the sleep its current cycle still
 * allows. The state lives in the pet's data: a FeltAsleepTimeStamp above zero means asleep,
 * AllDreamsDuration is the time already booked, and NextSleepCycleTimestamp is when the cycle
 * ends. CheckValue settles the state through GoAsleep or GoAwake, which both return early if the
 * pet is already in that state.
 */
#include "pets/PetSleep.h"

#include <algorithm>

#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/TimeUtils.h"
#include "engine/Log.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetText.h"
#include "pets/PetVisuals.h"
#include "pets/PetX_X.h"
#include "room/SleepTrigger.h"

std::unique_ptr<PetSleep> PetSleep::Get(PetController& pet, engine::ParticleSystem* animation) {
    return std::make_unique<PetSleep>(pet, animation);
}

PetSleep::PetSleep(PetController& pet, engine::ParticleSystem* animation)
    : m_Pet(pet), m_Animation(animation) {}

bool PetSleep::CheckValue() {
    if (m_Pet.Data->IsX_X) PetVisuals::Stop(m_Animation);
    ResolveAwakeAsleapStatus();
    return IsCurrentlySleeping();
}

bool PetSleep::IsCurrentlySleeping() const {
    return m_Pet.Data->FeltAsleepTimeStamp > 0;
}

// With no game controller or no night switch it counts as day, which wakes a sleeping pet.
bool PetSleep::IsNight() const {
    return IGameController::_ && IGameController::_->NightSwitch() &&
           IGameController::_->NightSwitch()->value;
}

// At night a pet that has used up its allowance stays awake until the cycle time has passed;
// GoAsleep then opens a new cycle.
void PetSleep::ResolveAwakeAsleapStatus() {
    if (!IsNight())
        GoAwake();
    else if (IsSleepingTimeOver() && m_Pet.Data->NextSleepCycleTimestamp >= TimeUtils::Now())
        GoAwake();
    else
        GoAsleep();
}

bool PetSleep::IsSleepingTimeOver() const {
    return m_Pet.Data->AllDreamsDuration + GetCurrentSleepDuration() >=
           GameConfigRepo::sleepDuration;
}

double PetSleep::GetCurrentSleepDuration() const {
    return IsCurrentlySleeping() ? TimeUtils::Now() - m_Pet.Data->FeltAsleepTimeStamp : 0;
}

void PetSleep::SheduleNewSleepingCycle() {
    PetData& data = *m_Pet.Data;
    const double now = TimeUtils::Now();
    // A cycle time that is not a number counts as over, so a broken save heals here.
    if (now <= data.NextSleepCycleTimestamp) return;
    // Counted from now, not from the old end, so one step is enough however long ago that was.
    data.NextSleepCycleTimestamp = now + GameConfigRepo::sleepCycleDuration;
    data.AllDreamsDuration = 0;
    engine::Log::Info(
        "NextSleepCycle=" +
        TimeUtils::GetDateTimeFromTimestamp(data.NextSleepCycleTimestamp).ToDefaultString());
}

void PetSleep::GoAsleep() {
    // Comes before the early return, so a cycle that runs out during a sleep is renewed too.
    SheduleNewSleepingCycle();
    if (IsCurrentlySleeping()) return;
    SheduleNewSleepingCycle();
    PetData& data = *m_Pet.Data;
    if (data.FeltAsleepTimeStamp == 0) data.FeltAsleepTimeStamp = TimeUtils::Now();
    m_LastSleepDuration = 0;
    // The timestamp has to be set by now, as NotificationPostpone returns 0 for an awake pet.
    m_Pet.SchedulePetNotifications(NotificationPostpone());
    SetPropperAnimation();
}

double PetSleep::NotificationPostpone() const {
    if (!IsCurrentlySleeping()) return 0;
    return std::max(0.0, GameConfigRepo::sleepDuration - GetCurrentSleepDuration());
}

void PetSleep::GoAwake() {
    if (!IsCurrentlySleeping()) return;
    PetData& data = *m_Pet.Data;
    double slept = GetCurrentSleepDuration();
    // Books no more than the cycle has left: with an allowance of 100, 70 booked and 50 slept,
    // slept becomes 30.
    if (data.AllDreamsDuration + slept >= GameConfigRepo::sleepDuration)
        slept = GameConfigRepo::sleepDuration - data.AllDreamsDuration;
    m_LastSleepDuration = slept;
    // Must come before the total is raised, because LogWakeUp adds slept to it itself.
    LogWakeUp(slept);
    data.AllDreamsDuration += slept;
    // Cleared before SetPropperAnimation, which reads it to choose the animation.
    data.FeltAsleepTimeStamp = 0;
    SetPropperAnimation();
    m_Pet.Food->IncreaseValue(slept);
    m_Pet.Happines->IncreaseValue(slept);
    m_Pet.Hygiene->IncreaseValue(slept);
    m_Pet.Life->IncreaseValue(slept);
}

void PetSleep::LogWakeUp(double slept) const {
    const double before = m_Pet.Data->AllDreamsDuration;
    engine::Log::Info("GO AWAKE, Sleep duration: " + PetText::WholeNumber(before + slept) + "(" +
                      PetText::WholeNumber(before) + " +" + PetText::WholeNumber(slept) + ") / " +
                      PetText::Decimal(GameConfigRepo::sleepDuration));
}

void PetSleep::SetPropperAnimation() {
    const bool sleeping = IsCurrentlySleeping();
    PetVisuals::SetBool(m_Pet.PetAnimator, ConstAnimation::petSleep, sleeping);
    if (sleeping)
        PetVisuals::Play(m_Animation);
    else
        PetVisuals::Stop(m_Animation);
}

// Drops a running sleep without crediting it to the needs or changing the animation.
void PetSleep::ResetValue() {
    PetData& data = *m_Pet.Data;
    data.NextSleepCycleTimestamp = TimeUtils::Now();
    data.AllDreamsDuration = 0;
    data.FeltAsleepTimeStamp = 0;
}
