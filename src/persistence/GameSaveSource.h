#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "persistence/PetData.h"

// The food stock: food asset name to portions (a key is present while its count is above 0).
using FoodStock = std::map<std::string, std::int32_t>;
// Orders pet IDs totally, so that even a corrupt save's NaN ID keeps the store well ordered
// (and its pet kept) instead of breaking the map.
struct PetIdLess {
    bool operator()(double a, double b) const { return std::strong_order(a, b) < 0; }
};
// The adopted pets, alive or dead, by their ID; the records are shared, never copied.
using PetStore = std::map<double, std::shared_ptr<PetData>, PetIdLess>;

// What a game save is made of, as the running game holds it. The game controller implements it
// from its own droppings count, its inventory and its night switch, and hands itself to
// Save::SaveGame every frame.
class GameSaveSource {
public:
    virtual ~GameSaveSource() = default;
    virtual std::int32_t Gold() const = 0;
    virtual std::int32_t Gems() const = 0;
    virtual std::int32_t PooAmount() const = 0;
    virtual double LastDailyRewardTimestamp() const = 0;  // unix seconds, 0 for never
    virtual std::int32_t DailyLoginsStreek() const = 0;
    virtual bool IsSleepingTime() const = 0;  // the night switch
    virtual const FoodStock& FoodInventory() const = 0;
    virtual const PetStore& PetsInventory() const = 0;
};
