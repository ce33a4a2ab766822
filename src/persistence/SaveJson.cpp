/*
 * Converts save records to JSON and back, using the same member tables in both directions, so
 * names and members cannot drift apart. Writing goes from RecordToJson to MemberToJson, which
 * calls back into RecordToJson for nested records. Reading mirrors this with RecordFromJson and
 * MemberFromJson, where a Members object looks up each value, checks its JSON type and remembers
 * the name. Once a record is filled, Check compares its members with each other and Done refuses
 * leftovers. Reading is strict: a problem found on the way throws SaveJson::Error with the path to
 * the place, and no partly filled record is returned.
 */
#include "persistence/SaveJson.h"

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "persistence/SaveMembers.h"

using nlohmann::json;

namespace {

// Being noreturn lets callers such as Members::Double end on a Fail without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
    throw SaveJson::Error(where + ": " + reason);
}

// JSON has no notation for NaN or the infinities, and the library would print them as null. They
// are written as three fixed strings, which Members::Double turns back into the same values.
json Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Keeps an empty slot (null) apart from a slot that holds an empty string ("").
json Text(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

json SlotsToJson(const Prefs::Slots<std::optional<std::string>>& slots) {
    json array = json::array();
    for (const auto& slot : slots)
        array.push_back(Text(slot));
    return array;
}

// Declared ahead because MemberToJson and RecordToJson call each other for nested records.
template <typename Record>
json RecordToJson(const Record& record);

// The branch is chosen from the member's type when compiled. Types that need special treatment
// must be caught before the final else, which leaves the conversion to the JSON library.
template <typename T>
json MemberToJson(const T& value) {
    if constexpr (std::is_same_v<T, double>) {
        return Number(value);
    } else if constexpr (std::is_same_v<T, Prefs::Slots<std::optional<std::string>>>) {
        return SlotsToJson(value);
    } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<PetData>>>) {
        json pets = json::array();
        for (const auto& pet : value)
            pets.push_back(pet ? RecordToJson(*pet) : json(nullptr));
        return pets;
    } else if constexpr (std::is_same_v<T, std::vector<ImprovableItemsData::Item>>) {
        json items = json::array();
        for (const auto& item : value)
            items.push_back(RecordToJson(item));
        return items;
    } else if constexpr (std::is_same_v<T, std::vector<ImprovableItemsData::ItemStates>>) {
        json states = json::array();
        // States are written as their numbers, the form that MemberFromJson reads back.
        for (auto state : value)
            states.push_back(std::int32_t(state));
        return states;
    } else if constexpr (std::is_same_v<T, std::shared_ptr<PlayerData>> ||
                         std::is_same_v<T, std::shared_ptr<Prefs>>) {
        return value ? RecordToJson(*value) : json(nullptr);
    } else {
        return value;  // integers, bools, strings and their arrays
    }
}

template <typename Record>
json RecordToJson(const Record& record) {
    // The library's default object sorts its keys, so the printed members come out in name order
    // and not in table order.
    json object = json::object();
    save::ForEachMember<Record>([&](const auto& member) {
        object[std::string(member.name)] = MemberToJson(record.*member.field);
    });
    return object;
}

// Reads the members of one JSON object, each exactly once, and refuses any other member.
class Members {
public:
    // Keeps a reference to the object and not a copy, so the JSON must outlive this reader.
    Members(const json& object, std::string where) : m_object(object), m_where(std::move(where)) {
        if (!object.is_object()) Fail(m_where, "expected an object");
    }
    // Refuses the members that were not read.
    void Done() const {
        // Call this after the last member is read, or members still to come would be reported as
        // unknown. A misspelt name normally fails earlier, as a missing member; what is caught
        // here is an extra one.
        for (const auto& [name, value] : m_object.items())
            if (!m_read.contains(name)) Fail(m_where, "unknown member \"" + name + "\"");
    }
    // The typed readers below all go through here, which is what makes m_read complete. A missing
    // member is an error and is never replaced by a default.
    const json& operator[](const std::string& name) {
        auto found = m_object.find(name);
        if (found == m_object.end()) Fail(m_where, "missing member \"" + name + "\"");
        m_read.insert(name);
        return *found;
    }
    std::string Where(const std::string& name) const { return m_where + "." + name; }

    std::int32_t Int32(const std::string& name) {
        const json& value = (*this)[name];
        // The value is compared as 64 bits before it is narrowed, so 2147483648, one above the
        // maximum, is refused instead of wrapping to a negative number. A number written as 1.0
        // counts as a float and is refused too.
        if (!value.is_number_integer() ||
            value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            Fail(Where(name), "expected a 32-bit integer");
        return value.get<std::int32_t>();
    }
    double Double(const std::string& name) {
        const json& value = (*this)[name];
        // Integers are accepted as well, so 3 reads as 3.0. The three strings below must match
        // exactly, including case.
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
        // A null reads as an empty string, since a plain std::string member cannot hold the
        // difference.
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

std::vector<std::string> TextsFromJson(const json& array, const std::string& where) {
    std::vector<std::string> texts;
    for (const json& text : array) {
        // Unlike a single string member, an element of a string array may not be null.
        if (!text.is_string()) Fail(where, "expected an array of strings");
        texts.push_back(text.get<std::string>());
    }
    return texts;
}

template <typename Element>
void SlotsFromJson(const json& array, const std::string& where, Prefs::Slots<Element>& slots) {
    // The table has a fixed size, so a shorter or longer array is refused and not padded or cut.
    if (array.size() != Prefs::kSlots) Fail(where, "expected 100 slots");
    for (std::size_t i = 0; i < Prefs::kSlots; ++i) {
        const json& slot = array[i];
        if constexpr (std::is_same_v<Element, std::optional<std::string>>) {
            if (!slot.is_null() && !slot.is_string()) Fail(where, "expected strings or nulls");
            // A null writes nothing and leaves the slot as the new record had it, so the result
            // depends on how NewRecord built the Prefs.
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

template <typename Record>
std::shared_ptr<Record> NewRecord() {
    // Prefs is built through its Empty tag and the other records by their default constructor.
    if constexpr (std::is_same_v<Record, Prefs>)
        return std::make_shared<Prefs>(Prefs::Empty{});
    else
        return std::make_shared<Record>();
}

template <typename Record>
void RecordFromJson(const json& object, const std::string& where, Record& record);

// The array branches append to the value, so the record passed in must start with empty vectors.
// Reading into a record that is already filled would add to its lists.
template <typename T>
void MemberFromJson(Members& m, const std::string& name, T& value) {
    const std::string where = m.Where(name);
    if constexpr (std::is_same_v<T, std::int32_t>) {
        value = m.Int32(name);
    } else if constexpr (std::is_same_v<T, double>) {
        value = m.Double(name);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = m.Bool(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = m.String(name);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        value = TextsFromJson(m.Array(name), where);
    } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
        for (const json& count : m.Array(name)) {
            if (!count.is_number_integer()) Fail(where, "expected integers");
            value.push_back(count.get<std::int32_t>());
        }
    } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<PetData>>>) {
        const json& pets = m.Array(name);
        for (std::size_t i = 0; i < pets.size(); ++i) {
            auto pet = std::make_shared<PetData>();
            // The index goes into the path, so a problem in the second pet (i = 1) is reported
            // with [1] after the list's name.
            RecordFromJson(pets[i], where + "[" + std::to_string(i) + "]", *pet);
            value.push_back(pet);
        }
    } else if constexpr (std::is_same_v<T, std::vector<ImprovableItemsData::Item>>) {
        const json& items = m.Array(name);
        // The reference from emplace_back is used up within this call, before the next
        // emplace_back can move the elements.
        for (std::size_t i = 0; i < items.size(); ++i)
            RecordFromJson(items[i], where + "[" + std::to_string(i) + "]", value.emplace_back());
    } else if constexpr (std::is_same_v<T, std::vector<ImprovableItemsData::ItemStates>>) {
        for (const auto& state : m.Array(name)) {
            // The range is checked before the cast, because the cast itself would accept any
            // number: -1 and 4 fail here, 0 and 3 pass.
            if (!state.is_number_integer() || state.get<std::int64_t>() < 0 ||
                state.get<std::int64_t>() > 3)
                Fail(where, "expected states 0 to 3");
            value.push_back(ImprovableItemsData::ItemStates(state.get<std::int32_t>()));
        }
    } else if constexpr (std::is_same_v<T, std::shared_ptr<PlayerData>> ||
                         std::is_same_v<T, std::shared_ptr<Prefs>>) {
        using Record = typename T::element_type;
        // The lookup marks the name as read even when the value is null, so Done does not object
        // to it. A null player record is an error, while null settings leave the pointer as it
        // was.
        const json& object = m[name];
        if (object.is_null()) {
            if constexpr (std::is_same_v<Record, PlayerData>)
                Fail(where, "the game save holds no player record");
            return;
        }
        value = NewRecord<Record>();
        // The path starts again from the member's name, so messages from inside this record do not
        // carry the outer record's prefix.
        RecordFromJson(object, name, *value);
    } else {
        SlotsFromJson(m.Array(name), where, value);  // the settings store's value tables
    }
}

// Every check on a whole record that its members alone cannot make.
void Check(const PlayerData& data, const std::string& where) {
    // The two lists are parallel, with the name at an index belonging to the count at the same
    // index. Three names with two counts would leave the last name without a count, so they are
    // refused.
    if (data.inventoryFoodKeys.size() != data.inventoryFoodValues.size())
        Fail(where, "the food names and counts differ in length");
}
void Check(const Prefs& prefs, const std::string& where) {
    std::string reason;
    // IsWellFormed supplies the reason, which becomes the text of the error.
    if (!prefs.IsWellFormed(reason)) Fail(where, reason);
}
void Check(const ImprovableItemsData::Item& item, const std::string& where) {
    // Ids and states are paired by index too, so their lengths must agree.
    if (item.ids.size() != item.states.size()) Fail(where, "the ids and states differ in length");
}
// Taken by records with no check of their own, since a non-template overload wins when the type
// matches. A new overload must stand above RecordFromJson to be found.
template <typename Record>
void Check(const Record&, const std::string&) {}

template <typename Record>
void RecordFromJson(const json& object, const std::string& where, Record& record) {
    Members m(object, where);
    save::ForEachMember<Record>([&](const auto& member) {
        MemberFromJson(m, std::string(member.name), record.*member.field);
    });
    // Runs after the members are filled, as it compares them with each other. Nested records have
    // already been through their own Check by then, inside MemberFromJson.
    Check(record, where);
    m.Done();
}

}  // namespace

json SaveJson::ToJson(const SaveDecoder::Result& save) {
    // The pointer that matches the kind must be set, as it is dereferenced without a test; the
    // other two are not looked at.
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
    return RecordToJson(save);
}

json SaveJson::ToJson(const PlayMachineData& data) {
    return RecordToJson(data);
}

json SaveJson::ToJson(const ImprovableItemsData& data) {
    return RecordToJson(data);
}

std::shared_ptr<GameSaveData> SaveJson::GameFromJson(const json& json) {
    auto save = std::make_shared<GameSaveData>();
    // The text given here is the root of the error path, so a missing member is reported as: game
    // save: missing member, then its name.
    RecordFromJson(json, "game save", *save);
    return save;
}

std::shared_ptr<PlayMachineData> SaveJson::PlayMachineFromJson(const json& json) {
    auto data = std::make_shared<PlayMachineData>();
    RecordFromJson(json, "play-machine save", *data);
    return data;
}

std::shared_ptr<ImprovableItemsData> SaveJson::ItemsFromJson(const json& json) {
    auto data = std::make_shared<ImprovableItemsData>();
    // If this throws, the half-filled record is released with the local pointer and the caller
    // receives just the error.
    RecordFromJson(json, "room save", *data);
    return data;
}
