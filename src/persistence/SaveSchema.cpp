#include "persistence/SaveSchema.h"

using nrbf::BinaryType;
using nrbf::ClassSchema;
using nrbf::MemberSchema;
using nrbf::PrimitiveType;

namespace {

MemberSchema Int32(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Int32, {}};
}
MemberSchema Double(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Double, {}};
}
MemberSchema Bool(std::string_view name) {
    return {name, BinaryType::Primitive, PrimitiveType::Boolean, {}};
}
MemberSchema Text(std::string_view name) {
    return {name, BinaryType::String, PrimitiveType::None, {}};
}
MemberSchema Texts(std::string_view name) {
    return {name, BinaryType::StringArray, PrimitiveType::None, {}};
}
MemberSchema Int32s(std::string_view name) {
    return {name, BinaryType::PrimitiveArray, PrimitiveType::Int32, {}};
}
MemberSchema Bools(std::string_view name) {
    return {name, BinaryType::PrimitiveArray, PrimitiveType::Boolean, {}};
}
MemberSchema Class(std::string_view name, std::string_view className) {
    return {name, BinaryType::Class, PrimitiveType::None, className};
}

}  // namespace

const ClassSchema& SaveSchema::GameSaveData() {
    static const ClassSchema schema(
        "GameSaveData",
        {Class("<playerData>k__BackingField", "PlayerData"), Class("prefs", "Prefs")});
    return schema;
}

const ClassSchema& SaveSchema::PlayerData() {
    static const ClassSchema schema("PlayerData",
                                    {
                                        Int32("<Gold>k__BackingField"),
                                        Int32("<Diamonds>k__BackingField"),
                                        Int32("<PooAmount>k__BackingField"),
                                        Double("<LastDailyRewardTimestamp>k__BackingField"),
                                        Int32("<DailyLoginsStreek>k__BackingField"),
                                        Bool("<isSleepingTime>k__BackingField"),
                                        Texts("<inventoryFoodKeys>k__BackingField"),
                                        Int32s("<inventoryFoodValues>k__BackingField"),
                                        Class("<inventoryPets>k__BackingField", "PetData[]"),
                                    });
    return schema;
}

const ClassSchema& SaveSchema::PetData() {
    static const ClassSchema schema("PetData",
                                    {
                                        Text("<AnilalSOName>k__BackingField"),
                                        Text("<Name>k__BackingField"),
                                        Double("<ID>k__BackingField"),
                                        Double("<DateOfBirthTimestamp>k__BackingField"),
                                        Double("<SatedTillTimestamp>k__BackingField"),
                                        Double("<HungryPersent>k__BackingField"),
                                        Double("<HappinesTillTimestamp>k__BackingField"),
                                        Double("<HappinesPersent>k__BackingField"),
                                        Double("<ClearTillTimestamp>k__BackingField"),
                                        Double("<HygienePersent>k__BackingField"),
                                        Double("<AliveTillTimestamp>k__BackingField"),
                                        Double("<LastPooTimestamp>k__BackingField"),
                                        Double("<NextSleepCycleTimestamp>k__BackingField"),
                                        Double("<AllDreamsDuration>k__BackingField"),
                                        Double("<FeltAsleepTimeStamp>k__BackingField"),
                                        Bool("<IsFemale>k__BackingField"),
                                        Bool("<IsX_X>k__BackingField"),
                                        Bool("<IsX_XAcnowledged>k__BackingField"),
                                    });
    return schema;
}

const ClassSchema& SaveSchema::Prefs() {
    static const ClassSchema schema(
        "Prefs", {Texts("intKeys"), Int32s("intValues"), Texts("stringKeys"), Texts("stringValues"),
                  Texts("boolKeys"), Bools("boolValues")});
    return schema;
}

const ClassSchema& SaveSchema::PlayMachineData() {
    static const ClassSchema schema("PlayMachineData",
                                    {
                                        Int32("<BateriesAmount>k__BackingField"),
                                        Double("<LastRecievedBateryTimestamp>k__BackingField"),
                                        Int32("<Runner_GamesPlayed>k__BackingField"),
                                        Int32("<Runner_ScoresEarned>k__BackingField"),
                                        Int32("<Runner_MaxScore>k__BackingField"),
                                    });
    return schema;
}

const ClassSchema& SaveSchema::ImprovableItemsData() {
    static const ClassSchema schema("ImprovableItemsData",
                                    {Class("improvableItems", "ImprovableItemsData+Item[]")});
    return schema;
}

const ClassSchema& SaveSchema::Item() {
    static const ClassSchema schema(
        "ImprovableItemsData+Item",
        {Text("soName"), Texts("ids"), Class("states", "ImprovableItemsData+ItemStates[]")});
    return schema;
}

const ClassSchema& SaveSchema::ItemStates() {
    static const ClassSchema schema("ImprovableItemsData+ItemStates", {Int32("value__")});
    return schema;
}
