#pragma once
// Game saves written as the JSON that `quillo-save from-json game` turns into a save file, for
// tests that start the game binary from a prepared state.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace savejson {

// One pet record; its other needs are comfortable, its life runs 25 h past its hunger deadline.
struct PetState {
    std::string species;  // the species asset's name
    std::string name;
    double born = 0;            // unix seconds: ID and date of birth
    double satedTill = 0;       // hunger deadline
    double happyTill = 0;       // happiness deadline
    double clearTill = 0;       // hygiene deadline
    double lastPoo = 0;         // droppings counted up to here
    double nextSleepCycle = 0;  // the next sleep may begin here
};
nlohmann::json Pet(const PetState& pet);

// A player with 1000 gold and 50 gems, the given pets, food stock and droppings, the daily
// reward last claimed at `lastDailyReward` (unix seconds; 0: never, so the reward view opens),
// and a new settings store (switches on, English).
nlohmann::json GameSave(const std::vector<nlohmann::json>& pets,
                        const std::vector<std::pair<std::string, int>>& foods = {},
                        int pooAmount = 0, double lastDailyReward = 0);

}  // namespace savejson
