/*
 * Fills an in-memory game once, in the constructor, and hands it out through the getters a save is
 * made from, with no scene or files involved. The foods and pets are returned by reference to the
 * public members, so they live only as long as this object, and a change to those members or to
 * the gold shows in the next read.
 */
#pragma once
#include <memory>
#include <string>

#include "persistence/GameSaveSource.h"

// A running game of `petCount` pets as the benchmarks save it: a few foods, names in several
// scripts, deadlines with fractions.
class BenchGame final : public GameSaveSource {
public:
    explicit BenchGame(int petCount) {
        static const char* kSpecies[] = {"Dog_Corgi", "Cat_Siamese", "Dog_Husky", "Cat_Ginger"};
        static const char* kNames[] = {"Rex", "Мурзик", "🐶 Бублик", "Łatka", "Kitty 🐱"};
        foods = {{"Food_Bone", 3}, {"Food_Fish", 1}, {"Food_Milk", 7}, {"Еда_Каша", 12}};
        for (int i = 0; i < petCount; ++i) {
            // Four species against five names repeat as a pair only after 20 pets, and the index
            // keeps names distinct: pet 6 is a Dog_Husky called Мурзик6, with the flag true as 6
            // is even.
            auto pet = std::make_shared<PetData>(kSpecies[i % 4], kNames[i % 5] + std::to_string(i),
                                                 i % 2 == 0);
            // Eighths of a second are exact in a double, so keys stay distinct: pet 2 gets
            // 1735007200.75.
            const double id = 1735000000.5 + i * 3600.125;
            pet->ID = pet->DateOfBirthTimestamp = id;
            pet->SatedTillTimestamp = id + 21600.25;
            pet->AliveTillTimestamp = id + 111600.25;
            pet->HungryPersent = 0.61803398875;
            pets[id] = pet;
        }
    }
    std::int32_t Gold() const override { return gold; }
    std::int32_t Gems() const override { return 50; }
    std::int32_t PooAmount() const override { return 2; }
    double LastDailyRewardTimestamp() const override { return 1734998400.0; }
    std::int32_t DailyLoginsStreek() const override { return 3; }
    bool IsSleepingTime() const override { return false; }
    const FoodStock& FoodInventory() const override { return foods; }
    const PetStore& PetsInventory() const override { return pets; }

    std::int32_t gold = 1000;
    FoodStock foods;
    PetStore pets;
};
