#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/IBuyer.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "persistence/GameSaveSource.h"
#include "room/ImprovableItem.h"

class AnimalSO;
class FoodItemSO;
class PetData;
class SellingItemSO;

// The player's purse and larder: gold, gems, the food stock, the adopted pets and the
// seven-day login reward. Read from the game save once when created; the game controller
// writes it back every frame.
class InventoryController final : public engine::Component, public IBuyer {
public:
    static inline engine::Event<> OnGoldAmountChange;
    static inline engine::Event<> OnGemsAmountChange;
    // Before the first frame, when no player record existed.
    static inline engine::Event<> OnFirstEnter;
    // Before the first frame, when today's reward is still to be paid.
    static inline engine::Event<InventoryController*> OnDailyRewardAwailable;
    // The player chose a pet in the shop.
    static inline engine::Event<AnimalSO*> OnPetBuyClick;

    int Gold = 0;
    int Gems = 0;
    int DailyLoginsStreek = 0;
    double LastDailyRewardTimestamp = 0;  // unix seconds; 0 = never
    // Food asset name -> portions; a key is present only while its count is above 0.
    std::map<std::string, int> foodInventory;
    // Every adopted pet, alive or dead, by its ID.
    PetStore petsInventory;
    bool firstEnterEver = false;

    // Unix time of today's 00:00 UTC.
    static double today12amDateTimestamp();

    void AddGold(int amount);
    void AddGems(int amount);
    // Takes the price of `amount` units if the player can pay it.
    bool IsDealDone(const SellingItemSO& shopItem, int amount);
    // Buys (amount > 0) or uses up (amount < 0) food.
    void AddItem(const FoodItemSO* item, int amount);
    // Buys one style of a piece of furniture at the price it carries and places it.
    void AddItem(ImprovableItem* item, const ImprovableItem::UIDisplauData& data);
    // Buys a pet and adds it under its ID.
    void AddItem(const AnimalSO* item, const std::string& name, bool isFemale);
    void PetBuyClick(AnimalSO* pet);
    // The shop's content buys through these.
    int Balance(bool inGems) const override;
    void BuyFood(const FoodItemSO* food) override;
    void BuyPet(AnimalSO* pet) override { PetBuyClick(pet); }
    void BuyFlowStart(AnimalSO* item) { PetBuyClick(item); }
    void AdsGemsReward(bool isComplete);

    bool IsTodayDailyRewardReceived() const;
    bool IsYeserdayDailyRewardReceived() const;
    int GetDailyRewardStreek() const;
    void CheckDailyReward();
    void AddDailyReward();

    // Portions of a food in stock (0 when absent).
    int FoodCount(const std::string& name) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void AddLoadedPet(const std::shared_ptr<PetData>& pet);
    void LoadFromSave();
    void PayDay(int day);
    void ReportUnknownFoods() const;
};

// A daily-reward day outside the week: a broken program state (a negative stored streak).
class InvalidProgramError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
