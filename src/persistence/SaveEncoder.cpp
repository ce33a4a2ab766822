/*
 * Writes a save record as a graph of objects: the root first, then whatever it refers to.
 * EncodeRoot chooses between writing over the last bytes and starting afresh, and both ways run
 * the same WriteRecord and WritePending. WriteRecord walks the record's member table; numbers,
 * switches and strings go out in place, while other members are scheduled in the writer as an
 * address with a Kind tag. WritePending takes these back and WriteObject uses the tag to recover
 * the type. The writer is handed bare addresses inside the caller's record, so the record must
 * stay alive and unchanged until the call returns.
 */
#include "persistence/SaveEncoder.h"

#include <string>
#include <type_traits>
#include <vector>

#include "persistence/SaveMembers.h"
#include "persistence/SaveSchema.h"

namespace {

using Item = ImprovableItemsData::Item;
using States = std::vector<ImprovableItemsData::ItemStates>;
using TextSlots = Prefs::Slots<std::optional<std::string>>;

// What a queued object is, so that it can be written when its turn comes.
enum Kind : std::uint16_t {
    kPlayerData = 1,
    kPrefs,
    kStrings,      // std::vector<std::string>
    kInt32s,       // std::vector<std::int32_t>
    kPets,         // std::vector<std::shared_ptr<PetData>>
    kPet,          // PetData
    kStringSlots,  // Prefs::Slots<std::optional<std::string>>
    kInt32Slots,   // Prefs::Slots<std::int32_t>
    kBoolSlots,    // Prefs::Slots<bool>
    kItems,        // std::vector<Item>
    kItem,         // ImprovableItemsData::Item
    kStates,       // std::vector<ItemStates>
};

// What the bytes an encoder holds are a save of.
enum Root { kRootGame = 1, kRootPlayMachine, kRootItems };

// The tag of an object written after the one that refers to it.
template <typename T>
constexpr Kind KindOf() {
    // Each type listed here keeps just its own return when compiled. A new type of referenced
    // object needs an enumerator, a line here and a case in WriteObject, whose default writes
    // nothing.
    if constexpr (std::is_same_v<T, PlayerData>) return kPlayerData;
    if constexpr (std::is_same_v<T, Prefs>) return kPrefs;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) return kStrings;
    if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) return kInt32s;
    if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<PetData>>>) return kPets;
    if constexpr (std::is_same_v<T, PetData>) return kPet;
    if constexpr (std::is_same_v<T, TextSlots>) return kStringSlots;
    if constexpr (std::is_same_v<T, Prefs::Slots<std::int32_t>>) return kInt32Slots;
    if constexpr (std::is_same_v<T, Prefs::Slots<bool>>) return kBoolSlots;
    if constexpr (std::is_same_v<T, std::vector<Item>>) return kItems;
    if constexpr (std::is_same_v<T, Item>) return kItem;
    if constexpr (std::is_same_v<T, States>) return kStates;
}

// Lets WriteMember tell a member held through a pointer from one held in the record, as the
// address to schedule is found differently.
template <typename T>
struct IsShared : std::false_type {};
template <typename T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// The cast is unchecked: T must be the very type for which KindOf gave the tag stored beside the
// address.
template <typename T>
const T& As(const void* object) {
    return *static_cast<const T*>(object);
}

}  // namespace

SaveEncoder::SaveEncoder() : m_writer(SaveSchema::kLibraryName) {}

std::span<const std::uint8_t> SaveEncoder::Encode(const GameSaveData& save) {
    return EncodeRoot(save, kRootGame, true);
}

std::span<const std::uint8_t> SaveEncoder::Encode(const PlayMachineData& data) {
    return EncodeRoot(data, kRootPlayMachine, true);
}

// Passing false keeps this kind off the patching path, so an items save is encoded whole each
// time.
std::span<const std::uint8_t> SaveEncoder::Encode(const ImprovableItemsData& data) {
    return EncodeRoot(data, kRootItems, false);
}

template <typename Record>
std::span<const std::uint8_t> SaveEncoder::EncodeRoot(const Record& record, int kind, bool again) {
    // The order of the tests matters: BeginAgain touches the old bytes' state only once the kind
    // is known to match. After Forget, m_lastKind is 0, which no Root value equals, so the test
    // fails there.
    m_patched = again && m_lastKind == kind && m_writer.BeginAgain(m_out);
    if (m_patched) {
        WriteRecord(nrbf::Writer::kRootId, record);
        WritePending();
        // The writer can still turn the patch down at the end, after the values have been walked.
        // The code then falls through and encodes the same record whole, with m_patched already
        // false.
        m_patched = m_writer.EndAgain();
        if (m_patched) return m_out.Bytes();
    }
    // Drops the old bytes together with anything an abandoned patch wrote over them.
    m_out.Clear();
    m_writer.Begin(m_out);
    WriteRecord(nrbf::Writer::kRootId, record);
    WritePending();
    m_writer.End();
    m_lastKind = kind;
    return m_out.Bytes();
}

template <typename Record>
void SaveEncoder::WriteRecord(std::int32_t id, const Record& record) {
    // The class record must come before the values. Member values in the stream carry no names of
    // their own, so a reader matches them by position and the table's order is part of the file
    // format.
    m_writer.ClassRecord(save::SchemaOf<Record>(), id);
    save::ForEachMember<Record>([&](const auto& member) { WriteMember(record.*member.field); });
}

template <typename T>
void SaveEncoder::WriteMember(const T& value) {
    // The value must be a reference into the record itself, since the last branch schedules its
    // address for later use. For a shared_ptr the address of the pointed-to object is scheduled,
    // and a null pointer is passed on as a null address.
    if constexpr (std::is_same_v<T, std::int32_t>)
        m_writer.Int32(value);
    else if constexpr (std::is_same_v<T, double>)
        m_writer.Double(value);
    else if constexpr (std::is_same_v<T, bool>)
        m_writer.Bool(value);
    else if constexpr (std::is_same_v<T, std::string>)
        m_writer.String(value);
    else if constexpr (IsShared<T>::value)
        m_writer.Schedule(value.get(), KindOf<typename T::element_type>());
    else
        m_writer.Schedule(&value, KindOf<T>());
}

void SaveEncoder::WritePending() {
    // Writing one object can schedule others, so the loop asks again after each: a pet list taken
    // here schedules its pets, and they come back from later calls to NextPending.
    nrbf::Writer::Pending next{};
    while (m_writer.NextPending(next))
        WriteObject(next.id, next.kind, next.object);
}

void SaveEncoder::WriteObject(std::int32_t id, std::uint16_t kind, const void* object) {
    switch (kind) {
        case kPlayerData:
            WriteRecord(id, As<PlayerData>(object));
            break;
        case kPet:
            WriteRecord(id, As<PetData>(object));
            break;
        case kPrefs:
            WriteRecord(id, As<Prefs>(object));
            break;
        case kItem:
            WriteRecord(id, As<Item>(object));
            break;
        case kStrings:
            WriteTexts(id, As<std::vector<std::string>>(object));
            break;
        case kStringSlots:
            WriteSlots(id, As<TextSlots>(object));
            break;
        case kInt32s:
            m_writer.Int32Array(id, As<std::vector<std::int32_t>>(object));
            break;
        case kInt32Slots:
            m_writer.Int32Array(id, As<Prefs::Slots<std::int32_t>>(object));
            break;
        case kBoolSlots:
            m_writer.BoolArray(id, As<Prefs::Slots<bool>>(object));
            break;
        case kPets:
            WriteRecords(id, As<std::vector<std::shared_ptr<PetData>>>(object));
            break;
        case kItems:
            WriteRecords(id, As<std::vector<Item>>(object));
            break;
        case kStates:
            WriteStates(id, As<States>(object));
            break;
        default:
            break;
    }
}

void SaveEncoder::WriteTexts(std::int32_t id, const std::vector<std::string>& texts) {
    // The length is written ahead of the elements, so exactly that many must follow before
    // EndArray.
    m_writer.BeginStringArray(id, std::int32_t(texts.size()));
    for (const std::string& text : texts)
        m_writer.String(text);
    m_writer.EndArray();
}

void SaveEncoder::WriteSlots(std::int32_t id, const TextSlots& slots) {
    m_writer.BeginStringArray(id, std::int32_t(slots.size()));
    for (const auto& slot : slots) {
        // An empty slot becomes a null and a slot holding "" becomes an empty string, so the two
        // stay distinct in the file.
        if (slot)
            m_writer.String(*slot);
        else
            m_writer.Null();
    }
    m_writer.EndArray();
}

template <typename Record>
void SaveEncoder::WriteRecords(std::int32_t id,
                               const std::vector<std::shared_ptr<Record>>& records) {
    // The array holds references, not the records. For three pets it announces length 3 and
    // schedules three addresses; the pets' own class records follow when WritePending reaches
    // them.
    m_writer.BeginClassArray(id, std::int32_t(records.size()), save::Members<Record>::className);
    for (const auto& record : records)
        m_writer.Schedule(record.get(), KindOf<Record>());
    m_writer.EndArray();
}

template <typename Record>
void SaveEncoder::WriteRecords(std::int32_t id, const std::vector<Record>& records) {
    m_writer.BeginClassArray(id, std::int32_t(records.size()), save::Members<Record>::className);
    // The loop must bind by reference: the scheduled address is read after this function returns,
    // and the address of a loop copy would be dangling by then.
    for (const auto& record : records)
        m_writer.Schedule(&record, KindOf<Record>());
    m_writer.EndArray();
}

void SaveEncoder::WriteStates(std::int32_t id, const States& states) {
    const nrbf::ClassSchema& schema = SaveSchema::ItemStates();
    m_writer.BeginClassArray(id, std::int32_t(states.size()), schema.Name());
    // Copying the state is fine here, as BoxedEnum is given its number and not an address to come
    // back to.
    for (auto state : states)
        m_writer.BoxedEnum(schema, std::int32_t(state));
    m_writer.EndArray();
}
