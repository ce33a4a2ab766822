/*
 * Runs the room's care loop. Update saves the game, makes at most one missing dropping and
 * forwards the back key. pooAmount is the saved count and displayedPooAmount the objects made so
 * far, and DisplayPoo closes the gap between them. Mode changes after Awake go through SetMode,
 * which stores the mode and then raises the event. The getters at the end supply the save's values
 * from the inventory and the night switch, falling back to zero, false or a default-built store
 * when the component is absent.
 */
#include "controllers/GameController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/GameConfigRepo.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "inventory/InventoryController.h"
#include "persistence/Save.h"
#include "pets/PetsManager.h"
#include "platform/NotificationToast.h"
#include "room/RoomLayout.h"
#include "room/SleepTrigger.h"
#include "ui/L10n.h"

void GameController::Awake() {
    _ = this;
    // Starts at zero so that saved droppings get new objects: with 3 saved, three calls of
    // DisplayPoo make three.
    displayedPooAmount = 0;
    auto save = Save::LoadGame();
    pooAmount = save && save->playerData ? save->playerData->PooAmount : 0;
    sleepTrigger = GetComponent<SleepTrigger>();
    inventory = GetComponent<InventoryController>();
    petsManager = GetComponent<PetsManager>();
    // Assigned directly rather than through SetMode, so no mode event is raised here.
    ActiveActionState = Actions::Pet;
}

void GameController::Start() {
    goldForActionTimeCounter = 0;
    TellOfALostSave();
}

// A save that was broken or could not be read, with no whole spare, has made this a new game:
// the player is told once, in the game (the file itself is kept as ".broken").
void GameController::TellOfALostSave() {
    if (!Save::TakeLostSaveNotice()) return;
    auto* toast = scene().FindObjectOfType<platform::NotificationToast>();
    if (!toast) return;
    const std::string language = Save::Prefs()->GetString("LanguageValue");
    // Without a translation the key itself is shown.
    toast->Show(UILocalisedText::L10n::Get("save.lost.title", language).value_or("save.lost.title"),
                UILocalisedText::L10n::Get("save.lost.text", language).value_or("save.lost.text"));
}

void GameController::Update() {
    Save::SaveGame(*this);
    DisplayPoo();
    if (engine::Input::GetBackKeyDown()) BackButton();
}

void GameController::OnApplicationPause(bool paused) {
    // The app may not run again after a pause, so this save asks for Device durability, which the
    // save in Update does not.
    if (paused) Save::SaveGame(*this, Save::Durability::Device);
}

void GameController::OnApplicationQuit() {
    Save::SaveGame(*this, Save::Durability::Device);
}

void GameController::OnDestroy() {
    // Another controller may have taken the pointer in its own Awake; that one must stay
    // registered.
    if (_ == this) _ = nullptr;
}

void GameController::SetMode(Actions mode) {
    // Stored before the event, so a subscriber that asks ActiveAction() gets the new mode.
    ActiveActionState = mode;
    OnActiveActionStatusChange.Invoke(mode);
}

void GameController::SetActionsDisable() {
    SetMode(Actions::No);
}
void GameController::SetActionsDefault() {
    SetMode(Actions::Pet);
}
void GameController::SetActionsFeeding() {
    SetMode(Actions::Feed);
}

// Works as a toggle: washing goes back to petting, and the other modes, disabled included, go to
// washing.
void GameController::ClickBath() {
    if (ActiveActionState == Actions::Wash)
        SetActionsDefault();
    else
        SetMode(Actions::Wash);
}

bool GameController::GetCoinForAcion(int amount) {
    // Each call adds one frame's time, so it measures care only when called once per frame. The
    // clamp makes the equality test below exact: with a countdown of 2 s, 1.99 + 0.03 is cut from
    // 2.02 to 2 and the coin is due.
    goldForActionTimeCounter = std::clamp(goldForActionTimeCounter + engine::Time::deltaTime, 0.0f,
                                          GameConfigRepo::goldForActionCountdown);
    if (goldForActionTimeCounter != GameConfigRepo::goldForActionCountdown) return false;
    if (inventory) inventory->AddGold(amount);
    // Time beyond the countdown is dropped, not carried to the next coin.
    goldForActionTimeCounter = 0;
    return true;
}

// The sum is made in 64 bits before it is cut: 2147483647 + 1 is 2147483648 there and comes back
// as 2147483647.
void GameController::addPoo(int amount) {
    // A count of droppings stops at the largest int instead of overflowing.
    pooAmount = int(std::clamp<std::int64_t>(std::int64_t(pooAmount) + amount,
                                             std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

// Both counts fall together, or DisplayPoo would see a gap and make a replacement: 3 and 3 become
// 2 and 2. The scene object is not destroyed here.
void GameController::removePoo() {
    if (pooAmount <= 0) return;
    --pooAmount;
    --displayedPooAmount;
}

void GameController::DisplayPoo() {
    if (displayedPooAmount >= pooAmount || !pooTemplate) return;
    const RoomLayout::Band band = RoomLayout::Shipped()->droppings;
    float x = engine::Random::Range(band.xMin, band.xMax);
    float y = engine::Random::Range(band.yMin, band.yMax);
    scene().Instantiate(pooTemplate, {x, y}, pooParent, "Poo");
    ++displayedPooAmount;
}

void GameController::BackButton() {
    if (OnBackButton.HasSubscribers()) OnBackButton.Invoke();
}

IBuyer* GameController::Buyer() const {
    return inventory;
}

namespace {
// The getters below return references, so their fallbacks must outlive the call.
const FoodStock kNoFood;
const PetStore kNoPets;
}  // namespace

std::int32_t GameController::Gold() const {
    return inventory ? inventory->Gold : 0;
}
std::int32_t GameController::Gems() const {
    return inventory ? inventory->Gems : 0;
}
double GameController::LastDailyRewardTimestamp() const {
    return inventory ? inventory->LastDailyRewardTimestamp : 0;
}
std::int32_t GameController::DailyLoginsStreek() const {
    return inventory ? inventory->DailyLoginsStreek : 0;
}
bool GameController::IsSleepingTime() const {
    return sleepTrigger && sleepTrigger->value;
}
const FoodStock& GameController::FoodInventory() const {
    return inventory ? inventory->foodInventory : kNoFood;
}
const PetStore& GameController::PetsInventory() const {
    return inventory ? inventory->petsInventory : kNoPets;
}
