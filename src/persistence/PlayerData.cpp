/*
 * Copies the running game's state into a save record and compares two records by content. Assign
 * overwrites every field, so one record can be refilled for save after save.
 */
#include "persistence/PlayerData.h"

#include <algorithm>

void PlayerData::Assign(const GameSaveSource& source) {
    Gold = source.Gold();
    Diamonds = source.Gems();
    PooAmount = source.PooAmount();
    LastDailyRewardTimestamp = source.LastDailyRewardTimestamp();
    DailyLoginsStreek = source.DailyLoginsStreek();
    isSleepingTime = source.IsSleepingTime();

    const FoodStock& foods = source.FoodInventory();
    // Resizing first drops entries left from a larger earlier snapshot; the shared index then
    // keeps each name beside its count.
    inventoryFoodKeys.resize(foods.size());
    inventoryFoodValues.resize(foods.size());
    std::size_t i = 0;
    for (const auto& [name, count] : foods) {
        inventoryFoodKeys[i].assign(name);
        inventoryFoodValues[i] = count;
        ++i;
    }

    const PetStore& pets = source.PetsInventory();
    inventoryPets.resize(pets.size());
    // Only the store's order is kept for the pets, not its keys.
    i = 0;
    for (const auto& entry : pets)
        inventoryPets[i++] = entry.second;
}

bool PlayerData::operator==(const PlayerData& other) const {
    auto samePet = [](const std::shared_ptr<PetData>& a, const std::shared_ptr<PetData>& b) {
        // The pointers themselves are compared only when at least one is null: two nulls are
        // equal, a null and a pet are not.
        return a && b ? *a == *b : a == b;
    };
    // The std::equal call takes both ends, so lists of 2 and 3 pets differ without a read past the
    // shorter one.
    return Gold == other.Gold && Diamonds == other.Diamonds && PooAmount == other.PooAmount &&
           LastDailyRewardTimestamp == other.LastDailyRewardTimestamp &&
           DailyLoginsStreek == other.DailyLoginsStreek && isSleepingTime == other.isSleepingTime &&
           inventoryFoodKeys == other.inventoryFoodKeys &&
           inventoryFoodValues == other.inventoryFoodValues &&
           std::equal(inventoryPets.begin(), inventoryPets.end(), other.inventoryPets.begin(),
                      other.inventoryPets.end(), samePet);
}
