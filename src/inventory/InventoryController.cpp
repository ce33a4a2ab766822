/*
 * Keeps the player's gold, gems, food stock and pets, and pays the daily login reward. Awake fills
 * everything from the save or from the configured starting amounts, and Start then raises the
 * first-visit and reward events, so their listeners find loaded values. Purchases check the
 * balance first, take the price through AddGold or AddGems, and only then change the stock, the
 * pets or the furniture. The reward logic compares the time of the last payment with today's
 * midnight in UTC.
 */
#include "inventory/InventoryController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/AnimalSO.h"
#include "core/FoodItemSO.h"
#include "core/FoodItemsRepo.h"
#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "core/TimeUtils.h"
#include "engine/Log.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "room/ItemsController.h"

namespace {
// The amounts wrap around like the 32-bit integers the game was designed with, never
// overflowing into undefined behaviour.
int WrappingAdd(int a, int b) {
    // Unsigned addition is modulo 2^32, so 2147483647 + 1 comes back as -2147483648.
    return int(std::uint32_t(a) + std::uint32_t(b));
}

std::string AsDate(double timestamp) {
    return TimeUtils::GetDateTimeFromTimestamp(timestamp).ToDefaultString();
}
}  // namespace

void InventoryController::Awake() {
    foodInventory.clear();
    petsInventory.clear();
    LoadFromSave();
    engine::Log::Info("LastDailyRewardTimestamp = " + AsDate(LastDailyRewardTimestamp));
}

void InventoryController::LoadFromSave() {
    // Without a save or a player record the food and pet maps stay as Awake cleared them, and
    // firstEnterEver makes Start raise OnFirstEnter.
    auto save = Save::LoadGame();
    if (!save || !save->playerData) {
        Gold = GameConfigRepo::initGoldAmount;
        Gems = GameConfigRepo::initGemsAmount;
        firstEnterEver = true;
        DailyLoginsStreek = 0;
        LastDailyRewardTimestamp = 0;
        return;
    }
    const PlayerData& player = *save->playerData;
    Gold = player.Gold;
    Gems = player.Diamonds;
    // Keys and values are parallel lists; an entry without a partner is dropped, so 3 keys with 2
    // values load 2 foods.
    std::size_t foods =
        std::min(player.inventoryFoodKeys.size(), player.inventoryFoodValues.size());
    for (std::size_t i = 0; i < foods; ++i) {
        const std::string& key = player.inventoryFoodKeys[i];
        // emplace keeps the first count when a key occurs twice in the save.
        foodInventory.emplace(key, player.inventoryFoodValues[i]);
    }
    for (const auto& pet : player.inventoryPets)
        if (pet) AddLoadedPet(pet);
    DailyLoginsStreek = player.DailyLoginsStreek;
    LastDailyRewardTimestamp = player.LastDailyRewardTimestamp;
}

// Two pets of a save may share an ID (a save edited by hand, or two adoptions in one clock
// tick): both are kept, the later one given the next free ID. One record listed twice is one pet.
void InventoryController::AddLoadedPet(const std::shared_ptr<PetData>& pet) {
    auto [it, added] = petsInventory.emplace(pet->ID, pet);
    // The same pointer already stored under this ID means the record was merely listed twice.
    if (added || it->second == pet) return;
    const double taken = pet->ID;
    // An ID that is not finite has no next value to step to, so the search for a free one starts
    // at 0.
    double id = std::isfinite(taken) ? taken : 0;
    // Each step moves to the next larger double, the smallest change possible: a taken ID of 1
    // becomes about 1.0000000000000002.
    while (petsInventory.contains(id))
        id = std::nextafter(id, std::numeric_limits<double>::infinity());
    // The record's own ID must change together with its key, or the pet could not be found by the
    // ID it carries.
    pet->ID = id;
    petsInventory.emplace(id, pet);
    char line[160];
    // 17 significant digits are enough to tell two neighbouring doubles apart in the log.
    std::snprintf(line, sizeof line,
                  "Save: two pets have the ID %.17g; the later one is given %.17g", taken, id);
    engine::Log::Warning(std::string(line) + ": " + pet->Name);
}

void InventoryController::Start() {
    ReportUnknownFoods();
    if (firstEnterEver) OnFirstEnter.Invoke();
    CheckDailyReward();
}

// A food kept in the save but missing from the content stays in the stock (and in the save);
// the fridge has nothing to show for it.
void InventoryController::ReportUnknownFoods() const {
    if (!FoodItemsRepo::_) return;
    for (const auto& [name, count] : foodInventory)
        if (!FoodItemsRepo::_->getItemByName(name))
            engine::Log::Error("Save: inventoryFoodKeys names the food '" + name +
                               "' that no food asset has; kept in the save");
}

double InventoryController::today12amDateTimestamp() {
    // Only the date parts are kept, so 15:30 and 23:59 of one day give the same midnight.
    DateTime now = TimeUtils::GetDateTimeFromTimestamp(TimeUtils::Now());
    DateTime midnight(now.Year(), now.Month(), now.Day(), 0, 0, 0, 0, DateTime::Kind::Utc);
    return TimeUtils::GetTimestampFromDateTime(midnight);
}

void InventoryController::AddGold(int amount) {
    // The new amount is stored before the event, so listeners can read Gold directly; an amount of
    // 0 raises no event.
    Gold = WrappingAdd(Gold, amount);
    if (amount != 0) OnGoldAmountChange.Invoke();
}

void InventoryController::AddGems(int amount) {
    Gems = WrappingAdd(Gems, amount);
    if (amount != 0) OnGemsAmountChange.Invoke();
}

// Takes the whole price or nothing. A balance equal to the price is enough, and an amount of 0 or
// less is refused without touching the purse.
bool InventoryController::IsDealDone(const SellingItemSO& shopItem, int amount) {
    if (amount <= 0) return false;
    int cost = int(std::int64_t(amount) * shopItem.price);
    if (shopItem.isDiamondPrice) {
        if (Gems < cost) return false;
        AddGems(-cost);
    } else {
        if (Gold < cost) return false;
        AddGold(-cost);
    }
    return true;
}

int InventoryController::FoodCount(const std::string& name) const {
    // find is used because looking up a missing food must not create an entry with a count of 0.
    auto it = foodInventory.find(name);
    return it == foodInventory.end() ? 0 : it->second;
}

void InventoryController::AddItem(const FoodItemSO* item, int amount) {
    if (!item) return;
    // Only a positive amount is paid for; a negative one goes straight to the stock.
    if (amount > 0 && !IsDealDone(*item, amount)) return;
    auto it = foodInventory.try_emplace(item->name, 0).first;
    // A stock stops at the largest int instead of overflowing.
    it->second = int(
        std::min<std::int64_t>(std::int64_t(it->second) + amount, std::numeric_limits<int>::max()));
    // Keeps used-up foods out of the map: 2 portions with an amount of -3 give -1, and the entry
    // is erased. The same line removes the entry just created when a food that was not in stock is
    // used up.
    if (it->second <= 0) foodInventory.erase(it);
}

void InventoryController::AddItem(ImprovableItem* item, const ImprovableItem::UIDisplauData& data) {
    // The price comes from the chosen style and not from a SellingItemSO, hence the separate
    // balance check instead of IsDealDone. SetPlaced is reached only after payment.
    if (!item || !item->DataAndSO) return;
    if (data.isDiamondPrice) {
        if (Gems < data.price) return;
        AddGems(-data.price);
    } else {
        if (Gold < data.price) return;
        AddGold(-data.price);
    }
    item->DataAndSO->SetPlaced(data.id);
}

void InventoryController::AddItem(const AnimalSO* item, const std::string& name, bool isFemale) {
    if (!item || !IsDealDone(*item, 1)) return;
    auto pet = std::make_shared<PetData>(item->name, name, isFemale);
    petsInventory.emplace(pet->ID, pet);  // a pet with that ID already present stays as it is
}

int InventoryController::Balance(bool inGems) const {
    return inGems ? Gems : Gold;
}

void InventoryController::BuyFood(const FoodItemSO* food) {
    AddItem(food, 1);
}

void InventoryController::PetBuyClick(AnimalSO* pet) {
    OnPetBuyClick.Invoke(pet);
}

void InventoryController::AdsGemsReward(bool isComplete) {
    if (isComplete) AddGems(1);
}

bool InventoryController::IsTodayDailyRewardReceived() const {
    // A timestamp of 0, meaning never, is before today's midnight and so counts as not received.
    return LastDailyRewardTimestamp > today12amDateTimestamp();
}

// True when the last payment lies strictly between yesterday's and today's midnight. Each call
// also writes three log lines, and so does GetDailyRewardStreek, which makes both unsuited to
// calling every frame.
bool InventoryController::IsYeserdayDailyRewardReceived() const {
    const double today = today12amDateTimestamp();
    const double yesterday = today - GameConfigRepo::Day;
    engine::Log::Info("Reward today     = " + AsDate(today));
    engine::Log::Info("Reward yesterday = " + AsDate(yesterday));
    engine::Log::Info("Reward received  = " + AsDate(LastDailyRewardTimestamp));
    return yesterday < LastDailyRewardTimestamp && LastDailyRewardTimestamp < today;
}

int InventoryController::GetDailyRewardStreek() const {
    return IsYeserdayDailyRewardReceived() ? DailyLoginsStreek : 0;
}

void InventoryController::CheckDailyReward() {
    if (!IsTodayDailyRewardReceived()) OnDailyRewardAwailable.Invoke(this);
}

void InventoryController::AddDailyReward() {
    // A second call on the same day pays nothing, because the first one moved the timestamp past
    // midnight.
    if (IsTodayDailyRewardReceived()) return;
    const bool yesterday = IsYeserdayDailyRewardReceived();
    // The week repeats: a stored streak of 9 gives day 2, which pays day3GoldAmount. After a
    // missed day the week starts again at day 0.
    const int day = (yesterday ? DailyLoginsStreek : 0) % 7;
    DailyLoginsStreek = yesterday ? DailyLoginsStreek + 1 : 0;
    engine::Log::Info("Reward DAY " + std::to_string(day));
    // In C++ the remainder keeps the sign, so a streak of -3 gives day -3 and ends here before
    // anything is paid.
    if (day < 0 || day > 6)
        throw InvalidProgramError("Reward InventoryController.AddDailyReward WHY day No = " +
                                  std::to_string(day));
    PayDay(day);
    // Set last, since both checks above read the previous payment's time.
    LastDailyRewardTimestamp = TimeUtils::Now();
}

// Days count from 0 while the configured amounts count from 1.
void InventoryController::PayDay(int day) {
    switch (day) {
        case 0:
            AddGold(GameConfigRepo::day1GoldAmount);
            break;
        case 1:
            AddGold(GameConfigRepo::day2GoldAmount);
            break;
        case 2:
            AddGold(GameConfigRepo::day3GoldAmount);
            break;
        case 3:
            AddGems(GameConfigRepo::day4GemAmount);
            break;
        case 4:
            AddGems(GameConfigRepo::day5GemAmount);
            break;
        case 5:
            AddGems(GameConfigRepo::day6GemAmount);
            break;
        // Day 6 improves a random piece of furniture; gems are paid instead when there is no game
        // controller, no items controller or nothing left to improve.
        default: {
            ItemsController* items = IGameController::_ ? IGameController::_->Items() : nullptr;
            if (items && items->IsItemToImprove())
                items->ImproveRandomItem();
            else
                AddGems(GameConfigRepo::day7AlterGemAmount);
        }
    }
}
