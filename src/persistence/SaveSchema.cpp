/*
 * Gives each record's class layout a plain function that forwards to the layout built from its
 * member table, so callers need not include the templates. ItemStates is the exception and is
 * written out by hand.
 */
#include "persistence/SaveSchema.h"

#include "persistence/SaveMembers.h"

// Inside this method the bare name means the method itself; the leading `::` selects the record
// type.
const nrbf::ClassSchema& SaveSchema::GameSaveData() {
    return save::SchemaOf<::GameSaveData>();
}

const nrbf::ClassSchema& SaveSchema::PlayerData() {
    return save::SchemaOf<::PlayerData>();
}

const nrbf::ClassSchema& SaveSchema::PetData() {
    return save::SchemaOf<::PetData>();
}

const nrbf::ClassSchema& SaveSchema::Prefs() {
    return save::SchemaOf<::Prefs>();
}

const nrbf::ClassSchema& SaveSchema::PlayMachineData() {
    return save::SchemaOf<::PlayMachineData>();
}

const nrbf::ClassSchema& SaveSchema::ImprovableItemsData() {
    return save::SchemaOf<::ImprovableItemsData>();
}

const nrbf::ClassSchema& SaveSchema::Item() {
    return save::SchemaOf<::ImprovableItemsData::Item>();
}

// A boxed enum value: the one member the .NET writer gives it.
const nrbf::ClassSchema& SaveSchema::ItemStates() {
    // The enum has no member table to build from.
    static const nrbf::ClassSchema schema(
        "ImprovableItemsData+ItemStates",
        {{"value__", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, {}}});
    return schema;
}
