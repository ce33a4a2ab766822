/*
 * Builds the save's JSON tree from a few values that matter to a test and fixes the rest. Pet
 * makes one record, and GameSave takes finished records, so a test can alter a pet's fields in
 * between. Foods and settings are kept as parallel arrays, where a key and its value share the
 * same index.
 */
#include "support/SaveJsonFixture.h"

namespace savejson {

using nlohmann::json;

// The life deadline follows the hunger deadline, not the birth: fed till 1000 means alive till
// 91000.
json Pet(const PetState& pet) {
    return json{{"AnilalSOName", pet.species},
                {"Name", pet.name},
                {"ID", pet.born},
                {"DateOfBirthTimestamp", pet.born},
                {"SatedTillTimestamp", pet.satedTill},
                {"HungryPersent", 0.0},
                {"HappinesTillTimestamp", pet.happyTill},
                {"HappinesPersent", 0.0},
                {"ClearTillTimestamp", pet.clearTill},
                {"HygienePersent", 0.0},
                {"AliveTillTimestamp", pet.satedTill + 90000},
                {"LastPooTimestamp", pet.lastPoo},
                {"NextSleepCycleTimestamp", pet.nextSleepCycle},
                {"AllDreamsDuration", 0.0},
                {"FeltAsleepTimeStamp", 0.0},
                {"IsFemale", false},
                {"IsX_X", false},
                {"IsX_XAcnowledged", false}};
}

namespace {
// The settings store's tables have 100 slots; the unused ones are null (or 0 / false).
json Slots(json used, const json& fill) {
    // Takes its own copy and pads at the end, so the used entries keep their indexes; one key gets
    // 99 fillers. A table that already has 100 or more comes back unchanged.
    while (used.size() < 100)
        used.push_back(fill);
    return used;
}
}  // namespace

json GameSave(const std::vector<json>& pets, const std::vector<std::pair<std::string, int>>& foods,
              int pooAmount, double lastDailyReward) {
    // Made as arrays from the start, since a default json value is null and an empty food list
    // would then be written as null instead of [].
    json keys = json::array(), values = json::array();
    for (const auto& [name, count] : foods) {
        keys.push_back(name);
        values.push_back(count);
    }
    // Keys and values of one kind must be listed in the same order and padded to the same length:
    // "LanguageValue" in slot 0 belongs to "EN" in slot 0, and the three switches to the three
    // true values.
    return {{"playerData",
             {{"DailyLoginsStreek", 0},
              {"Diamonds", 50},
              {"Gold", 1000},
              {"LastDailyRewardTimestamp", lastDailyReward},
              {"PooAmount", pooAmount},
              {"inventoryFoodKeys", keys},
              {"inventoryFoodValues", values},
              {"inventoryPets", pets},
              {"isSleepingTime", false}}},
            {"prefs",
             {{"intKeys", Slots(json::array(), nullptr)},
              {"intValues", Slots(json::array(), 0)},
              {"stringKeys", Slots(json::array({"LanguageValue"}), nullptr)},
              {"stringValues", Slots(json::array({"EN"}), nullptr)},
              {"boolKeys",
               Slots(json::array({"MusicOnOff", "SoundOnOff", "NotificationOnOff"}), nullptr)},
              {"boolValues", Slots(json::array({true, true, true}), false)}}}};
}

}  // namespace savejson
