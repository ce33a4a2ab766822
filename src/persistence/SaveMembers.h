/*
 * Pairs each record field with its name in the stream and the wire type declared for it, all at
 * compile time, then turns those pairs into nrbf class layouts. A Members specialisation holds a
 * tuple of Member entries, and code that walks it reaches a field through the entry's pointer to
 * member. ForEachMember hands the entries to a visitor, and WireType maps the C++ type of each to
 * what the stream declares. SchemaOf joins the two on its first call for a record and returns the
 * same layout from then on.
 */
#pragma once
// The members of every save record, in the order the stream writes them: the one list of a
// record's fields. The stream's class layouts, the encoder, the decoder and the JSON that
// quillo-save prints and reads all walk these tables, so a new field is one line here.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "persistence/GameSaveData.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/PetData.h"
#include "persistence/PlayMachineData.h"
#include "persistence/PlayerData.h"
#include "persistence/Prefs.h"
#include "persistence/nrbf/ClassSchema.h"

namespace save {

// How the .NET class declares a member: an automatic property is stored under its backing
// field's name "<Name>k__BackingField", a plain field under its own name.
enum class Declared { Property, Field };

// One member: its name (the record's, and the JSON's), the record's field, its declaration.
template <typename Record, typename T>
struct Member {
    using Type = T;
    // The tables pass string literals here, so the view stays valid for the whole run.
    std::string_view name;
    // A pointer to member, not a value: one constant entry serves every instance of the record,
    // through `record.*field`.
    T Record::*field;
    Declared declared;

    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "<" + std::string(...)
    // in optimised builds.
    std::string WireName() const {
        // Gold, a Property, becomes "<Gold>k__BackingField", while prefs, a Field, stays "prefs".
        if (declared != Declared::Property) return std::string(name);
        std::string wire = "<";
        wire.append(name).append(">k__BackingField");
        return wire;
    }
};

// Record and T are deduced from the pointer, so a table line cannot state a type that differs from
// the field's, and a field whose type changes picks its new WireType by itself.
template <typename Record, typename T>
constexpr Member<Record, T> Property(std::string_view name, T Record::*field) {
    return {name, field, Declared::Property};
}
template <typename Record, typename T>
constexpr Member<Record, T> Field(std::string_view name, T Record::*field) {
    return {name, field, Declared::Field};
}

// The table of a record: its full type name in the stream and its members in wire order.
template <typename Record>
struct Members;

// The general Members template has no definition, so walking a record without a specialisation
// like this one does not compile.
template <>
struct Members<GameSaveData> {
    static constexpr std::string_view className = "GameSaveData";
    // T differs from field to field, so the entries have different types: hence a tuple rather
    // than an array, and a visitor that accepts any Member, such as a generic lambda.
    static constexpr auto all = std::tuple{
        Property("playerData", &GameSaveData::playerData),
        Field("prefs", &GameSaveData::prefs),
    };
};

template <>
struct Members<PlayerData> {
    static constexpr std::string_view className = "PlayerData";
    static constexpr auto all = std::tuple{
        Property("Gold", &PlayerData::Gold),
        Property("Diamonds", &PlayerData::Diamonds),
        Property("PooAmount", &PlayerData::PooAmount),
        Property("LastDailyRewardTimestamp", &PlayerData::LastDailyRewardTimestamp),
        Property("DailyLoginsStreek", &PlayerData::DailyLoginsStreek),
        Property("isSleepingTime", &PlayerData::isSleepingTime),
        Property("inventoryFoodKeys", &PlayerData::inventoryFoodKeys),
        Property("inventoryFoodValues", &PlayerData::inventoryFoodValues),
        Property("inventoryPets", &PlayerData::inventoryPets),
    };
};

template <>
struct Members<PetData> {
    static constexpr std::string_view className = "PetData";
    // These names go into the stream letter for letter inside the backing field form, so
    // respelling one here changes the member name on the wire.
    static constexpr auto all = std::tuple{
        Property("AnilalSOName", &PetData::AnilalSOName),
        Property("Name", &PetData::Name),
        Property("ID", &PetData::ID),
        Property("DateOfBirthTimestamp", &PetData::DateOfBirthTimestamp),
        Property("SatedTillTimestamp", &PetData::SatedTillTimestamp),
        Property("HungryPersent", &PetData::HungryPersent),
        Property("HappinesTillTimestamp", &PetData::HappinesTillTimestamp),
        Property("HappinesPersent", &PetData::HappinesPersent),
        Property("ClearTillTimestamp", &PetData::ClearTillTimestamp),
        Property("HygienePersent", &PetData::HygienePersent),
        Property("AliveTillTimestamp", &PetData::AliveTillTimestamp),
        Property("LastPooTimestamp", &PetData::LastPooTimestamp),
        Property("NextSleepCycleTimestamp", &PetData::NextSleepCycleTimestamp),
        Property("AllDreamsDuration", &PetData::AllDreamsDuration),
        Property("FeltAsleepTimeStamp", &PetData::FeltAsleepTimeStamp),
        Property("IsFemale", &PetData::IsFemale),
        Property("IsX_X", &PetData::IsX_X),
        Property("IsX_XAcnowledged", &PetData::IsX_XAcnowledged),
    };
};

template <>
struct Members<Prefs> {
    static constexpr std::string_view className = "Prefs";
    // The order runs across each line before it goes down: intKeys, intValues, stringKeys and so
    // on. Listing all keys first and then all values would change the wire order.
    static constexpr auto all = std::tuple{
        Field("intKeys", &Prefs::intKeys),       Field("intValues", &Prefs::intValues),
        Field("stringKeys", &Prefs::stringKeys), Field("stringValues", &Prefs::stringValues),
        Field("boolKeys", &Prefs::boolKeys),     Field("boolValues", &Prefs::boolValues),
    };
};

template <>
struct Members<PlayMachineData> {
    static constexpr std::string_view className = "PlayMachineData";
    static constexpr auto all = std::tuple{
        Property("BateriesAmount", &PlayMachineData::BateriesAmount),
        Property("LastRecievedBateryTimestamp", &PlayMachineData::LastRecievedBateryTimestamp),
        Property("Runner_GamesPlayed", &PlayMachineData::Runner_GamesPlayed),
        Property("Runner_ScoresEarned", &PlayMachineData::Runner_ScoresEarned),
        Property("Runner_MaxScore", &PlayMachineData::Runner_MaxScore),
    };
};

template <>
struct Members<ImprovableItemsData> {
    static constexpr std::string_view className = "ImprovableItemsData";
    static constexpr auto all = std::tuple{
        Field("improvableItems", &ImprovableItemsData::improvableItems),
    };
};

template <>
struct Members<ImprovableItemsData::Item> {
    // .NET joins a nested type to its outer one with '+', where C++ writes '::'.
    static constexpr std::string_view className = "ImprovableItemsData+Item";
    static constexpr auto all = std::tuple{
        Field("soName", &ImprovableItemsData::Item::soName),
        Field("ids", &ImprovableItemsData::Item::ids),
        Field("states", &ImprovableItemsData::Item::states),
    };
};

// Calls `visit` with each member of the record's table, in wire order.
template <typename Record, typename Visit>
void ForEachMember(Visit&& visit) {
    // std::apply spreads the tuple into arguments, and the fold over the comma operator runs left
    // to right, which is what keeps the table's order. Results of `visit` are dropped, so a
    // visitor can end the walk early only by throwing.
    std::apply([&](const auto&... member) { (visit(member), ...); }, Members<Record>::all);
}

// What the stream declares for a member of type T.
template <typename T>
struct WireType;
// The general template is only declared, so a field whose type has no mapping here stops the build
// instead of getting a wrong layout.
template <>
struct WireType<std::int32_t> {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;
    static constexpr std::string_view className = {};
};
template <>
struct WireType<double> {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Double;
    static constexpr std::string_view className = {};
};
template <>
struct WireType<bool> {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Boolean;
    static constexpr std::string_view className = {};
};
// Text has a BinaryType of its own, so `primitive` is None although a string is a single value.
template <>
struct WireType<std::string> {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::String;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    static constexpr std::string_view className = {};
};
// Shared by the two string containers below: the declaration is the same whether or not an entry
// may be absent.
struct StringArrayWire {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::StringArray;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    static constexpr std::string_view className = {};
};
template <>
struct WireType<std::vector<std::string>> : StringArrayWire {};
template <>
struct WireType<Prefs::Slots<std::optional<std::string>>> : StringArrayWire {};
// `type` says only that the member is an array of primitives; the element type travels in
// `primitive`, Int32 or Boolean for the uses below.
template <nrbf::PrimitiveType Element>
struct PrimitiveArrayWire {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::PrimitiveArray;
    static constexpr nrbf::PrimitiveType primitive = Element;
    static constexpr std::string_view className = {};
};
template <>
struct WireType<std::vector<std::int32_t>> : PrimitiveArrayWire<nrbf::PrimitiveType::Int32> {};
template <>
struct WireType<Prefs::Slots<std::int32_t>> : PrimitiveArrayWire<nrbf::PrimitiveType::Int32> {};
template <>
struct WireType<Prefs::Slots<bool>> : PrimitiveArrayWire<nrbf::PrimitiveType::Boolean> {};
// The name is taken by reference, so the argument must be a named constant with static storage,
// such as the ones below or a table's className; a literal cannot stand there.
template <const std::string_view& Name>
struct ClassWire {
    static constexpr nrbf::BinaryType type = nrbf::BinaryType::Class;
    static constexpr nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    static constexpr std::string_view className = Name;
};
// `inline` makes each constant one object across all translation units, so ClassWire<kPetArray> is
// the same type wherever this header is included.
inline constexpr std::string_view kPetArray = "PetData[]";
inline constexpr std::string_view kItemArray = "ImprovableItemsData+Item[]";
inline constexpr std::string_view kStateArray = "ImprovableItemsData+ItemStates[]";
template <>
struct WireType<std::vector<std::shared_ptr<PetData>>> : ClassWire<kPetArray> {};
template <>
struct WireType<std::vector<ImprovableItemsData::Item>> : ClassWire<kItemArray> {};
template <>
struct WireType<std::vector<ImprovableItemsData::ItemStates>> : ClassWire<kStateArray> {};
// Covers a pointer to any record that has a table and takes the name from there. A vector of such
// pointers is a different type and needs its own mapping, as PetData has above.
template <typename Record>
struct WireType<std::shared_ptr<Record>> : ClassWire<Members<Record>::className> {};

// The class layout of a record, built from its table once.
template <typename Record>
const nrbf::ClassSchema& SchemaOf() {
    // WireName returns temporaries, so the built names need an owner. This list is static and
    // complete before the layout is built, so its strings neither move nor die, and views of them
    // hold for the run.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> wire;
        ForEachMember<Record>([&](const auto& member) { wire.push_back(member.WireName()); });
        return wire;
    }();
    static const nrbf::ClassSchema schema = [] {
        std::vector<nrbf::MemberSchema> members;
        ForEachMember<Record>([&](const auto& member) {
            using Wire = WireType<typename std::decay_t<decltype(member)>::Type>;
            // One entry is pushed per visit, so members.size() is the index of the member being
            // added: 0 for the first, while the list is still empty. It finds the right name
            // because both walks follow the same table.
            members.push_back(
                {names[members.size()], Wire::type, Wire::primitive, Wire::className});
        });
        return nrbf::ClassSchema(Members<Record>::className, std::move(members));
    }();
    // Local statics are initialised once even when several threads make the first call, so the
    // reference can be shared.
    return schema;
}

}  // namespace save
