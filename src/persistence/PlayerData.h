#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/GameSaveSource.h"
#include "persistence/PetData.h"

// The player's record in the game save: a snapshot of money, droppings, night switch, food
// stock and pets taken at the moment of saving. The pet records are the live ones, shared.
class PlayerData {
public:
    PlayerData() = default;
    // The snapshot of the running game.
    explicit PlayerData(const GameSaveSource& source) { Assign(source); }
    // Takes the snapshot again into this record, reusing its memory.
    void Assign(const GameSaveSource& source);

    std::int32_t Gold = 0;
    std::int32_t Diamonds = 0;
    std::int32_t PooAmount = 0;
    double LastDailyRewardTimestamp = 0;  // unix seconds, 0 for never
    std::int32_t DailyLoginsStreek = 0;
    bool isSleepingTime = false;
    std::vector<std::string> inventoryFoodKeys;     // food asset names, in stock order
    std::vector<std::int32_t> inventoryFoodValues;  // portions of the key at the same position
    std::vector<std::shared_ptr<PetData>> inventoryPets;

    // Equality of the contents, the pets compared record by record.
    bool operator==(const PlayerData& other) const;
};
