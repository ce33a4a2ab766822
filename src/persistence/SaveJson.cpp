#include "persistence/SaveJson.h"

#include <cmath>
#include <limits>
#include <set>

using nlohmann::json;

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
    throw SaveJson::Error(where + ": " + reason);
}

json Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

json Text(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

json PetToJson(const PetData& pet) {
    return {{"AnilalSOName", pet.AnilalSOName},
            {"Name", pet.Name},
            {"ID", Number(pet.ID)},
            {"DateOfBirthTimestamp", Number(pet.DateOfBirthTimestamp)},
            {"SatedTillTimestamp", Number(pet.SatedTillTimestamp)},
            {"HungryPersent", Number(pet.HungryPersent)},
            {"HappinesTillTimestamp", Number(pet.HappinesTillTimestamp)},
            {"HappinesPersent", Number(pet.HappinesPersent)},
            {"ClearTillTimestamp", Number(pet.ClearTillTimestamp)},
            {"HygienePersent", Number(pet.HygienePersent)},
            {"AliveTillTimestamp", Number(pet.AliveTillTimestamp)},
            {"LastPooTimestamp", Number(pet.LastPooTimestamp)},
            {"NextSleepCycleTimestamp", Number(pet.NextSleepCycleTimestamp)},
            {"AllDreamsDuration", Number(pet.AllDreamsDuration)},
            {"FeltAsleepTimeStamp", Number(pet.FeltAsleepTimeStamp)},
            {"IsFemale", pet.IsFemale},
            {"IsX_X", pet.IsX_X},
            {"IsX_XAcnowledged", pet.IsX_XAcnowledged}};
}

json PlayerToJson(const PlayerData& data) {
    json pets = json::array();
    for (const auto& pet : data.inventoryPets)
        pets.push_back(pet ? PetToJson(*pet) : json(nullptr));
    return {{"Gold", data.Gold},
            {"Diamonds", data.Diamonds},
            {"PooAmount", data.PooAmount},
            {"LastDailyRewardTimestamp", Number(data.LastDailyRewardTimestamp)},
            {"DailyLoginsStreek", data.DailyLoginsStreek},
            {"isSleepingTime", data.isSleepingTime},
            {"inventoryFoodKeys", data.inventoryFoodKeys},
            {"inventoryFoodValues", data.inventoryFoodValues},
            {"inventoryPets", pets}};
}

json SlotsToJson(const Prefs::Slots<std::optional<std::string>>& slots) {
    json array = json::array();
    for (const auto& slot : slots)
        array.push_back(Text(slot));
    return array;
}

json PrefsToJson(const Prefs& prefs) {
    return {{"intKeys", SlotsToJson(prefs.intKeys)},
            {"intValues", prefs.intValues},
            {"stringKeys", SlotsToJson(prefs.stringKeys)},
            {"stringValues", SlotsToJson(prefs.stringValues)},
            {"boolKeys", SlotsToJson(prefs.boolKeys)},
            {"boolValues", prefs.boolValues}};
}

// Reads the members of one JSON object, each exactly once, and refuses any other member.
class Members {
public:
    Members(const json& object, std::string where) : m_object(object), m_where(std::move(where)) {
        if (!object.is_object()) Fail(m_where, "expected an object");
    }
    // Refuses the members that were not read.
    void Done() const {
        for (const auto& [name, value] : m_object.items())
            if (!m_read.contains(name)) Fail(m_where, "unknown member \"" + name + "\"");
    }
    const json& operator[](const std::string& name) {
        auto found = m_object.find(name);
        if (found == m_object.end()) Fail(m_where, "missing member \"" + name + "\"");
        m_read.insert(name);
        return *found;
    }
    std::string Where(const std::string& name) const { return m_where + "." + name; }

    std::int32_t Int32(const std::string& name) {
        const json& value = (*this)[name];
        if (!value.is_number_integer() ||
            value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            Fail(Where(name), "expected a 32-bit integer");
        return value.get<std::int32_t>();
    }
    double Double(const std::string& name) {
        const json& value = (*this)[name];
        if (value.is_number()) return value.get<double>();
        if (value == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (value == "Infinity") return std::numeric_limits<double>::infinity();
        if (value == "-Infinity") return -std::numeric_limits<double>::infinity();
        Fail(Where(name), "expected a number");
    }
    bool Bool(const std::string& name) {
        const json& value = (*this)[name];
        if (!value.is_boolean()) Fail(Where(name), "expected true or false");
        return value.get<bool>();
    }
    std::string String(const std::string& name) {
        const json& value = (*this)[name];
        if (value.is_null()) return {};
        if (!value.is_string()) Fail(Where(name), "expected a string or null");
        return value.get<std::string>();
    }
    const json& Array(const std::string& name) {
        const json& value = (*this)[name];
        if (!value.is_array()) Fail(Where(name), "expected an array");
        return value;
    }

private:
    const json& m_object;
    std::string m_where;
    std::set<std::string> m_read;
};

std::shared_ptr<PetData> PetFromJson(const json& object, const std::string& where) {
    Members m(object, where);
    auto pet = std::make_shared<PetData>();
    pet->AnilalSOName = m.String("AnilalSOName");
    pet->Name = m.String("Name");
    pet->ID = m.Double("ID");
    pet->DateOfBirthTimestamp = m.Double("DateOfBirthTimestamp");
    pet->SatedTillTimestamp = m.Double("SatedTillTimestamp");
    pet->HungryPersent = m.Double("HungryPersent");
    pet->HappinesTillTimestamp = m.Double("HappinesTillTimestamp");
    pet->HappinesPersent = m.Double("HappinesPersent");
    pet->ClearTillTimestamp = m.Double("ClearTillTimestamp");
    pet->HygienePersent = m.Double("HygienePersent");
    pet->AliveTillTimestamp = m.Double("AliveTillTimestamp");
    pet->LastPooTimestamp = m.Double("LastPooTimestamp");
    pet->NextSleepCycleTimestamp = m.Double("NextSleepCycleTimestamp");
    pet->AllDreamsDuration = m.Double("AllDreamsDuration");
    pet->FeltAsleepTimeStamp = m.Double("FeltAsleepTimeStamp");
    pet->IsFemale = m.Bool("IsFemale");
    pet->IsX_X = m.Bool("IsX_X");
    pet->IsX_XAcnowledged = m.Bool("IsX_XAcnowledged");
    m.Done();
    return pet;
}

std::vector<std::string> TextsFromJson(const json& array, const std::string& where) {
    std::vector<std::string> texts;
    for (const json& text : array) {
        if (!text.is_string()) Fail(where, "expected an array of strings");
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

template <typename Element>
void SlotsFromJson(const json& array, const std::string& where, Prefs::Slots<Element>& slots) {
    if (array.size() != Prefs::kSlots) Fail(where, "expected 100 slots");
    for (std::size_t i = 0; i < Prefs::kSlots; ++i) {
        const json& slot = array[i];
        if constexpr (std::is_same_v<Element, std::optional<std::string>>) {
            if (!slot.is_null() && !slot.is_string()) Fail(where, "expected strings or nulls");
            if (slot.is_string()) slots[i] = slot.get<std::string>();
        } else if constexpr (std::is_same_v<Element, bool>) {
            if (!slot.is_boolean()) Fail(where, "expected true or false");
            slots[i] = slot.get<bool>();
        } else {
            if (!slot.is_number_integer()) Fail(where, "expected integers");
            slots[i] = slot.get<Element>();
        }
    }
}

std::shared_ptr<Prefs> PrefsFromJson(const json& object) {
    Members m(object, "prefs");
    auto prefs = std::make_shared<Prefs>(Prefs::Empty{});
    SlotsFromJson(m.Array("intKeys"), "prefs.intKeys", prefs->intKeys);
    SlotsFromJson(m.Array("intValues"), "prefs.intValues", prefs->intValues);
    SlotsFromJson(m.Array("stringKeys"), "prefs.stringKeys", prefs->stringKeys);
    SlotsFromJson(m.Array("stringValues"), "prefs.stringValues", prefs->stringValues);
    SlotsFromJson(m.Array("boolKeys"), "prefs.boolKeys", prefs->boolKeys);
    SlotsFromJson(m.Array("boolValues"), "prefs.boolValues", prefs->boolValues);
    std::string reason;
    if (!prefs->IsWellFormed(reason)) Fail("prefs", reason);
    m.Done();
    return prefs;
}

std::shared_ptr<PlayerData> PlayerFromJson(const json& object) {
    Members m(object, "playerData");
    auto data = std::make_shared<PlayerData>();
    data->Gold = m.Int32("Gold");
    data->Diamonds = m.Int32("Diamonds");
    data->PooAmount = m.Int32("PooAmount");
    data->LastDailyRewardTimestamp = m.Double("LastDailyRewardTimestamp");
    data->DailyLoginsStreek = m.Int32("DailyLoginsStreek");
    data->isSleepingTime = m.Bool("isSleepingTime");
    data->inventoryFoodKeys =
        TextsFromJson(m.Array("inventoryFoodKeys"), m.Where("inventoryFoodKeys"));
    for (const json& count : m.Array("inventoryFoodValues")) {
        if (!count.is_number_integer()) Fail(m.Where("inventoryFoodValues"), "expected integers");
        data->inventoryFoodValues.push_back(count.get<std::int32_t>());
    }
    if (data->inventoryFoodKeys.size() != data->inventoryFoodValues.size())
        Fail("playerData", "the food names and counts differ in length");
    const json& pets = m.Array("inventoryPets");
    for (std::size_t i = 0; i < pets.size(); ++i)
        data->inventoryPets.push_back(
            PetFromJson(pets[i], "playerData.inventoryPets[" + std::to_string(i) + "]"));
    m.Done();
    return data;
}

}  // namespace

json SaveJson::ToJson(const SaveDecoder::Result& save) {
    switch (save.kind) {
        case SaveKind::Game:
            return ToJson(*save.game);
        case SaveKind::PlayMachine:
            return ToJson(*save.playMachine);
        case SaveKind::Items:
            return ToJson(*save.items);
    }
    return nullptr;
}

json SaveJson::ToJson(const GameSaveData& save) {
    return {{"playerData", save.playerData ? PlayerToJson(*save.playerData) : json(nullptr)},
            {"prefs", save.prefs ? PrefsToJson(*save.prefs) : json(nullptr)}};
}

json SaveJson::ToJson(const PlayMachineData& data) {
    return {{"BateriesAmount", data.BateriesAmount},
            {"LastRecievedBateryTimestamp", Number(data.LastRecievedBateryTimestamp)},
            {"Runner_GamesPlayed", data.Runner_GamesPlayed},
            {"Runner_ScoresEarned", data.Runner_ScoresEarned},
            {"Runner_MaxScore", data.Runner_MaxScore}};
}

json SaveJson::ToJson(const ImprovableItemsData& data) {
    json items = json::array();
    for (const auto& item : data.improvableItems) {
        json states = json::array();
        for (auto state : item.states) states.push_back(std::int32_t(state));
        items.push_back({{"soName", item.soName}, {"ids", item.ids}, {"states", states}});
    }
    return {{"improvableItems", items}};
}

std::shared_ptr<GameSaveData> SaveJson::GameFromJson(const json& json) {
    Members m(json, "game save");
    auto save = std::make_shared<GameSaveData>();
    save->playerData = PlayerFromJson(m["playerData"]);
    if (const auto& prefs = m["prefs"]; !prefs.is_null()) save->prefs = PrefsFromJson(prefs);
    m.Done();
    return save;
}

std::shared_ptr<PlayMachineData> SaveJson::PlayMachineFromJson(const json& json) {
    Members m(json, "play-machine save");
    auto data = std::make_shared<PlayMachineData>();
    data->BateriesAmount = m.Int32("BateriesAmount");
    data->LastRecievedBateryTimestamp = m.Double("LastRecievedBateryTimestamp");
    data->Runner_GamesPlayed = m.Int32("Runner_GamesPlayed");
    data->Runner_ScoresEarned = m.Int32("Runner_ScoresEarned");
    data->Runner_MaxScore = m.Int32("Runner_MaxScore");
    m.Done();
    return data;
}

std::shared_ptr<ImprovableItemsData> SaveJson::ItemsFromJson(const json& json) {
    Members m(json, "room save");
    auto data = std::make_shared<ImprovableItemsData>();
    const auto& items = m.Array("improvableItems");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = "improvableItems[" + std::to_string(i) + "]";
        Members item(items[i], where);
        auto entry = std::make_shared<ImprovableItemsData::Item>();
        entry->soName = item.String("soName");
        entry->ids = TextsFromJson(item.Array("ids"), item.Where("ids"));
        for (const auto& state : item.Array("states")) {
            if (!state.is_number_integer() || state.get<std::int64_t>() < 0 ||
                state.get<std::int64_t>() > 3)
                Fail(item.Where("states"), "expected states 0 to 3");
            entry->states.push_back(ImprovableItemsData::ItemStates(state.get<std::int32_t>()));
        }
        if (entry->ids.size() != entry->states.size())
            Fail(where, "the ids and states differ in length");
        item.Done();
        data->improvableItems.push_back(*entry);
    }
    m.Done();
    return data;
}
