#include "pets/PetController.h"

#include <cmath>
#include <cstdint>

#include "core/AnimalSO.h"
#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/PetsRepo.h"
#include "core/TimeUtils.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/MovementController.h"
#include "pets/PetAge.h"
#include "pets/PetFood.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetRig.h"
#include "pets/PetSleep.h"
#include "pets/PetVisuals.h"
#include "pets/PetX_X.h"
#include "pets/PetsManager.h"

namespace {
// How many whole intervals fit into the elapsed whole seconds (both at least 1).
double WholeIntervals(double elapsed, double interval) {
    constexpr double kExact = 9.0e15;  // integers below this are exact in a double
    if (elapsed < kExact) return double(std::int64_t(elapsed) / std::int64_t(interval));
    return std::floor(elapsed / interval);
}
}  // namespace

PetController::PetController() = default;
PetController::~PetController() = default;

void PetController::Awake() {
    gameObject().SetActive(false);  // InitPet shows it
    PetAnimator = GetComponent<engine::Animator>();
    if (!petRig) petRig = GetComponent<PetRig>();
    Move = GetComponent<MovementController>();
    Age = PetAge::Get(*this);
    Food = PetFood::Get(*this, foodAnimation);
    Happines = PetHappines::Get(*this, heartsAnimation);
    Hygiene = PetHygiene::Get(*this, bublesAnimation);
    Sleep = PetSleep::Get(*this, zzzAnimation);
    Life = PetX_X::Get(*this);
}

void PetController::InitPet(std::shared_ptr<PetData> petData) {
    Data = std::move(petData);
    SObj = PetsRepo::_ ? PetsRepo::_->Find(Data->AnilalSOName) : nullptr;
    if (SObj && petRig) petRig->Build(Data->AnilalSOName);
    interactionSound = SObj && SObj->petType == PetType::Cat ? catSound : dogSound;
    gameObject().SetActive(true);
}

void PetController::Start() {
    Now = TimeUtils::Now();
    Age->CheckValue();
    // A pet that was asleep when the game closed sleeps on: its warnings wait for it to wake,
    // as they do when it falls asleep.
    SchedulePetNotifications(Sleep->NotificationPostpone());
    Sleep->SetPropperAnimation();
    StartCoroutine(AbleToLie());
}

void PetController::Update() {
    Now = TimeUtils::Now();
    CheckShouldRemovePet();
    m_ActionDelayCounter -= engine::Time::deltaTime;
    MakeAPoo();
    Age->CheckValue();
    if (!Sleep->CheckValue()) {
        Food->CheckValue();
        Happines->CheckValue();
        Hygiene->CheckValue();
        Life->CheckValue();
    }
    Food->PlayAnimation();
}

void PetController::OnDestroy() {
    // A press that was on the pet ends with it: no end notice reaches a pet that is gone.
    if (LastInteractableItem == this) LastInteractableItem = nullptr;
    m_leavingRoom = true;
    OnPetRemovedFromFlat.Invoke(this);
}

bool PetController::IsActionAllowed() const {
    return m_ActionDelayCounter <= 0 && !Data->IsX_X && !Sleep->IsCurrentlySleeping();
}

bool PetController::IsMovementAllowed() const {
    return !Data->IsX_X && !Sleep->IsCurrentlySleeping() && !Food->IsEating() &&
           !Happines->IsPetting && !Hygiene->IsWashing;
}

PetController& PetController::Resurect(double x_xDuration) {
    Age->ResolveAgeOnResurect(x_xDuration);
    Food->ResetValue();
    Happines->ResetValue();
    Hygiene->ResetValue();
    Sleep->ResetValue();
    Life->ResetValue();
    return *this;
}

void PetController::X_XInformed() {
    if (Data->IsX_XAcnowledged || !Data->IsX_X) return;
    Data->IsX_XAcnowledged = true;
    if (!gameObject().isDestroyed()) scene().Destroy(&gameObject());
    SchedulePetNotifications(0);
    OnPetRemovedFromFlat.Invoke(this);
}

void PetController::SchedulePetNotifications(double postpone) {
    Food->ScheduleNotifiction(postpone);
    Happines->ScheduleNotification(postpone);
    Hygiene->ScheduleNotification(postpone);
    Life->ScheduleNotification(postpone);
}

void PetController::ScheduleNotification(const std::string& state, DeadlineSelector orderBy,
                                         const std::string& text, double postpone) {
    if (IGameController::_ && IGameController::_->Pets())
        IGameController::_->Pets()->ScheduleNearestNotifiaction(state, std::move(orderBy), text,
                                                                postpone);
}

void PetController::RebootActionDelayCounter() {
    m_ActionDelayCounter = GameConfigRepo::actionDelayCountdown;
}

void PetController::GetCoinForAction() {
    if (IGameController::_ && IGameController::_->GetCoinForAcion(1))
        PetVisuals::Play(addCoinAnimation);
}

void PetController::CheckShouldRemovePet() {
    InventoryController* inventory = IGameController::_ ? IGameController::_->Inventory() : nullptr;
    if (!inventory || inventory->petsInventory.count(Data->ID) != 0 || gameObject().isDestroyed())
        return;
    scene().Destroy(&gameObject());
    // A deleted pet's warnings go to the pet that is now the nearest, or away with it.
    SchedulePetNotifications(0);
}

// A fresh interval is drawn every frame, so a pet drops soon after the shortest interval, and
// after a long absence it drops one dropping, not one per interval missed.
void PetController::MakeAPoo() {
    const float interval = engine::Random::Range(float(GameConfigRepo::pooRangeMin),
                                                 float(GameConfigRepo::pooRangeMax));
    const double wholeInterval = std::trunc(double(interval));
    const double elapsed = std::trunc(Now - Data->LastPooTimestamp);
    // Compared as doubles: a broken save's timestamps never reach an integer conversion.
    if (!(elapsed >= wholeInterval)) return;
    const double count = WholeIntervals(elapsed, wholeInterval);
    const double next = Data->LastPooTimestamp + double(interval) * count;
    Data->LastPooTimestamp = std::isfinite(next) ? next : Now;
    if (IGameController::_) IGameController::_->addPoo(1);
}

engine::Routine PetController::AbleToLie() {
    while (!Data->IsX_X) {
        if ((Move && Move->IsMoving) || Sleep->IsCurrentlySleeping()) {
            co_await engine::WaitForSeconds(engine::Random::Range(15, 30));
        } else {
            ChooseLyingPose();
            co_await engine::WaitForSeconds(engine::Random::Range(15, 60));
        }
    }
}

void PetController::ChooseLyingPose() {
    isLying = float(engine::Random::Range(0, 2));
    PetVisuals::SetFloat(PetAnimator, ConstAnimation::isLying, isLying);
    PetVisuals::SetFlipX(petRig, engine::Random::Range(0, 2) == 1);
}

void PetController::InteractionStart() {
    X_XInformed();
    OnInteractionStart.Invoke(this);
}

// A press plays nothing by itself; the pet answers once stroking or washing actually begins.
void PetController::InteractionInProgress() {
    bool wasStroked = Happines->IsPetting, wasWashed = Hygiene->IsWashing;
    if (!Sleep->CheckValue()) CareFrame(true);
    if (Happines->IsPetting && !wasStroked) PlaySound();
    if (Hygiene->IsWashing && !wasWashed && washSound)
        OnSoundTriggeredByInteraction.Invoke(washSound);
    OnInteractionInProgress.Invoke(this);
}

void PetController::PlayEatSound() {
    if (eatSound) OnSoundTriggeredByInteraction.Invoke(eatSound);
}

void PetController::InteractionEnd() {
    if (!Sleep->CheckValue()) CareFrame(false);
}

void PetController::CareFrame(bool isInteraction) {
    Happines->Interaction(isInteraction);
    Hygiene->Interaction(isInteraction);
}
