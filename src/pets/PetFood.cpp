/*
 * Keeps hunger as a deadline in the pet's record and derives the level from it. Feeding checks the
 * kind of food, then the state of the pet, and only then moves the deadline, carries the death
 * deadline along, renews both notifications and starts the effects. The running meal is a separate
 * time held in this object, compared with the pet's frame time, so it ends without a timer.
 */
#include "pets/PetFood.h"

#include "core/AnimalSO.h"
#include "core/FoodItemSO.h"
#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/TimeUtils.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetNeed.h"
#include "pets/PetRig.h"
#include "pets/PetText.h"
#include "pets/PetVisuals.h"
#include "pets/PetX_X.h"
#include "ui/L10nTexts.h"

namespace {
engine::Animator* AnimatorOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

std::unique_ptr<PetFood> PetFood::Get(PetController& pet, engine::GameObject* animation) {
    return std::make_unique<PetFood>(pet, animation);
}

PetFood::PetFood(PetController& pet, engine::GameObject* animation)
    : m_Pet(pet), m_Animation(animation) {}

bool PetFood::IsEating() const {
    // The end time starts at 0, so a new pet is not eating. It is not part of the record: a meal
    // under way is forgotten when this object goes, while the food already counted stays.
    return m_EatingTillTimeStamp > m_Pet.Now;
}

bool PetFood::Feed(const FoodItemSO& food) {
    // The meal object takes the food's look even when the pet then refuses it.
    PetVisuals::SetController(AnimatorOf(m_Animation), food.eatingAnimation);
    // A pet whose species was not found refuses all food.
    if (!m_Pet.SObj || food.foodFor != m_Pet.SObj->petType) return false;
    return FeedTheFood(food.fillValue);
}

bool PetFood::FeedTheFood(float foodValueMultiplyer) {
    // Both refusals come before any change to the record, so a refused meal costs and fills
    // nothing.
    if (!m_Pet.IsActionAllowed() || IsEating()) return false;
    PetData& data = *m_Pet.Data;
    engine::Log::Info("PET " + data.Name);
    m_EatingTillTimeStamp = m_Pet.Now + GameConfigRepo::feedingAnimationDuration;
    // The meal's worth is a share of satedDuration: a multiplier of 0.5 offers half of it.
    data.SatedTillTimestamp = RaiseNeedDeadline(data.SatedTillTimestamp, TimeUtils::Now(),
                                                GameConfigRepo::satedDuration * foodValueMultiplyer,
                                                GameConfigRepo::satedDuration);
    // Derived from the deadline just written, so it must follow that line; before it, the pet's
    // life would be counted from the previous meal.
    data.AliveTillTimestamp = data.SatedTillTimestamp + GameConfigRepo::aliveDuration;
    // Both deadlines have moved, so both notifications are renewed, and only after the writes,
    // since the selector reads the record.
    ScheduleNotifiction(0);
    m_Pet.Life->ScheduleNotification(0);
    if (m_Animation) m_Animation->SetActive(true);
    SetFoodAnimationPosition();
    if (IGameController::_) IGameController::_->SetActionsDefault();
    m_Pet.GetCoinForAction();
    m_Pet.PlayEatSound();  // after the coins, so that the meal is what is heard
    return true;
}

void PetFood::CheckValue() {
    PetData& data = *m_Pet.Data;
    // A deadline half a satedDuration ahead gives 0.5; one that passed a full satedDuration ago
    // gives -1.
    data.HungryPersent =
        (data.SatedTillTimestamp - TimeUtils::Now()) / GameConfigRepo::satedDuration;
}

void PetFood::IncreaseValue(double seconds) {
    PetData& data = *m_Pet.Data;
    // Adding the time slept cancels the hunger it caused: after 8 hours asleep the deadline is 8
    // hours later and the level is as it was.
    data.SatedTillTimestamp += seconds;
    CheckValue();
    ScheduleNotifiction(0);
    const double percent =
        100 * (data.SatedTillTimestamp - TimeUtils::Now()) / GameConfigRepo::satedDuration;
    engine::Log::Info("AWAKE: Food: " + PetText::WholeNumber(percent) + " %");
}

void PetFood::ResetValue() {
    // The stored level follows at the next CheckValue. The death deadline is left alone here; on
    // revival the pet resets its Life separately.
    m_Pet.Data->SatedTillTimestamp = TimeUtils::Now();
}

void PetFood::ScheduleNotifiction(double postponeSeconds) {
    if (!GameConfigRepo::displayFoodNotification) return;
    // The selector captures nothing and takes the record as its argument, so it can be applied to
    // another pet's record as well.
    m_Pet.ScheduleNotification(
        "HUNGRY_STATE", [](const PetData& pet) { return pet.SatedTillTimestamp; },
        L10nTexts::Get("notification.hungry", "is hungry") + " " + GameConfigRepo::EMOJI_BURGER,
        postponeSeconds);
}

void PetFood::PlayAnimation() {
    if (m_Animation && m_Animation->activeSelf() && !IsEating()) m_Animation->SetActive(false);
}

// The meal lies at the pet's mouth, where it lowers its head to eat; a pet drawn without a
// puppet eats where the food was dropped, a little lower.
void PetFood::SetFoodAnimationPosition() {
    if (!m_Animation) return;
    const engine::Vector2 tap = IGameController::GetMouseClickPosition();
    const engine::Vector2 at = m_Pet.petRig && m_Pet.petRig->built()
                                   ? m_Pet.petRig->FoodSpot()
                                   : tap - engine::Vector2{0, 0.5f};
    m_Animation->transform().SetPosition(at);
    m_Animation->transform().SetRotation(0);
}
