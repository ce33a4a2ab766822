#include "persistence/SaveEncoder.h"

#include <string>
#include <vector>

#include "persistence/SaveSchema.h"

namespace {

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

template <typename T>
const T& As(const void* object) {
    return *static_cast<const T*>(object);
}

}  // namespace

SaveEncoder::SaveEncoder() : m_writer(SaveSchema::kLibraryName) {}

std::span<const std::uint8_t> SaveEncoder::Encode(const GameSaveData& save) {
    m_out.Clear();
    m_writer.Begin(m_out);
    m_writer.ClassRecord(SaveSchema::GameSaveData(), nrbf::Writer::kRootId);
    m_writer.Schedule(save.playerData.get(), kPlayerData);
    m_writer.Schedule(save.prefs.get(), kPrefs);
    WritePending();
    m_writer.End();
    return m_out.Bytes();
}

std::span<const std::uint8_t> SaveEncoder::Encode(const PlayMachineData& data) {
    m_out.Clear();
    m_writer.Begin(m_out);
    m_writer.ClassRecord(SaveSchema::PlayMachineData(), nrbf::Writer::kRootId);
    m_writer.Int32(data.BateriesAmount);
    m_writer.Double(data.LastRecievedBateryTimestamp);
    m_writer.Int32(data.Runner_GamesPlayed);
    m_writer.Int32(data.Runner_ScoresEarned);
    m_writer.Int32(data.Runner_MaxScore);
    m_writer.End();
    return m_out.Bytes();
}

std::span<const std::uint8_t> SaveEncoder::Encode(const ImprovableItemsData& data) {
    m_out.Clear();
    m_writer.Begin(m_out);
    m_writer.ClassRecord(SaveSchema::ImprovableItemsData(), nrbf::Writer::kRootId);
    m_writer.Schedule(&data.improvableItems, kItems);
    WritePending();
    m_writer.End();
    return m_out.Bytes();
}

void SaveEncoder::WritePending() {
    nrbf::Writer::Pending next{};
    while (m_writer.NextPending(next))
        WriteObject(next.id, next.kind, next.object);
}

void SaveEncoder::WriteObject(std::int32_t id, std::uint16_t kind, const void* object) {
    using Item = ImprovableItemsData::Item;
    switch (kind) {
        case kPlayerData:
            WritePlayerData(id, As<PlayerData>(object));
            break;
        case kPet:
            WritePet(id, As<PetData>(object));
            break;
        case kPrefs:
            WritePrefs(id, As<Prefs>(object));
            break;
        case kItem:
            WriteItem(id, As<Item>(object));
            break;
        case kStrings:
            WriteTexts(id, As<std::vector<std::string>>(object));
            break;
        case kStringSlots:
            WriteSlots(id, As<Prefs::Slots<std::optional<std::string>>>(object));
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
            WriteRecords(id, As<std::vector<std::shared_ptr<PetData>>>(object),
                         SaveSchema::PetData(), kPet);
            break;
        case kItems:
            WriteRecords(id, As<std::vector<Item>>(object), SaveSchema::Item(), kItem);
            break;
        case kStates:
            WriteStates(id, As<std::vector<ImprovableItemsData::ItemStates>>(object));
            break;
        default:
            break;
    }
}

void SaveEncoder::WriteTexts(std::int32_t id, const std::vector<std::string>& texts) {
    m_writer.BeginStringArray(id, std::int32_t(texts.size()));
    for (const std::string& text : texts)
        m_writer.String(text);
    m_writer.EndArray();
}

void SaveEncoder::WriteSlots(std::int32_t id,
                             const Prefs::Slots<std::optional<std::string>>& slots) {
    m_writer.BeginStringArray(id, std::int32_t(slots.size()));
    for (const auto& slot : slots) {
        if (slot)
            m_writer.String(*slot);
        else
            m_writer.Null();
    }
    m_writer.EndArray();
}

template <typename Record>
void SaveEncoder::WriteRecords(std::int32_t id, const std::vector<std::shared_ptr<Record>>& records,
                               const nrbf::ClassSchema& schema, std::uint16_t kind) {
    m_writer.BeginClassArray(id, std::int32_t(records.size()), schema.Name());
    for (const auto& record : records)
        m_writer.Schedule(record.get(), kind);
    m_writer.EndArray();
}

template <typename Record>
void SaveEncoder::WriteRecords(std::int32_t id, const std::vector<Record>& records,
                               const nrbf::ClassSchema& schema, std::uint16_t kind) {
    m_writer.BeginClassArray(id, std::int32_t(records.size()), schema.Name());
    for (const auto& record : records) m_writer.Schedule(&record, kind);
    m_writer.EndArray();
}

void SaveEncoder::WriteStates(std::int32_t id,
                              const std::vector<ImprovableItemsData::ItemStates>& states) {
    const nrbf::ClassSchema& schema = SaveSchema::ItemStates();
    m_writer.BeginClassArray(id, std::int32_t(states.size()), schema.Name());
    for (auto state : states)
        m_writer.BoxedEnum(schema, std::int32_t(state));
    m_writer.EndArray();
}

void SaveEncoder::WritePlayerData(std::int32_t id, const PlayerData& data) {
    m_writer.ClassRecord(SaveSchema::PlayerData(), id);
    m_writer.Int32(data.Gold);
    m_writer.Int32(data.Diamonds);
    m_writer.Int32(data.PooAmount);
    m_writer.Double(data.LastDailyRewardTimestamp);
    m_writer.Int32(data.DailyLoginsStreek);
    m_writer.Bool(data.isSleepingTime);
    m_writer.Schedule(&data.inventoryFoodKeys, kStrings);
    m_writer.Schedule(&data.inventoryFoodValues, kInt32s);
    m_writer.Schedule(&data.inventoryPets, kPets);
}

void SaveEncoder::WritePet(std::int32_t id, const PetData& pet) {
    m_writer.ClassRecord(SaveSchema::PetData(), id);
    m_writer.String(pet.AnilalSOName);
    m_writer.String(pet.Name);
    for (double value :
         {pet.ID, pet.DateOfBirthTimestamp, pet.SatedTillTimestamp, pet.HungryPersent,
          pet.HappinesTillTimestamp, pet.HappinesPersent, pet.ClearTillTimestamp,
          pet.HygienePersent, pet.AliveTillTimestamp, pet.LastPooTimestamp,
          pet.NextSleepCycleTimestamp, pet.AllDreamsDuration, pet.FeltAsleepTimeStamp})
        m_writer.Double(value);
    m_writer.Bool(pet.IsFemale);
    m_writer.Bool(pet.IsX_X);
    m_writer.Bool(pet.IsX_XAcnowledged);
}

void SaveEncoder::WritePrefs(std::int32_t id, const Prefs& prefs) {
    m_writer.ClassRecord(SaveSchema::Prefs(), id);
    m_writer.Schedule(&prefs.intKeys, kStringSlots);
    m_writer.Schedule(&prefs.intValues, kInt32Slots);
    m_writer.Schedule(&prefs.stringKeys, kStringSlots);
    m_writer.Schedule(&prefs.stringValues, kStringSlots);
    m_writer.Schedule(&prefs.boolKeys, kStringSlots);
    m_writer.Schedule(&prefs.boolValues, kBoolSlots);
}

void SaveEncoder::WriteItem(std::int32_t id, const ImprovableItemsData::Item& item) {
    m_writer.ClassRecord(SaveSchema::Item(), id);
    m_writer.String(item.soName);
    m_writer.Schedule(&item.ids, kStrings);
    m_writer.Schedule(&item.states, kStates);
}
