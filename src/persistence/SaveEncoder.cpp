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
    using Item = ImprovableItemsData::Item;
    nrbf::Writer::Pending next{};
    while (m_writer.NextPending(next)) {
        const std::int32_t id = next.id;
        switch (next.kind) {
            case kPlayerData:
                WritePlayerData(id, As<PlayerData>(next.object));
                break;
            case kPet:
                WritePet(id, As<PetData>(next.object));
                break;
            case kPrefs:
                WritePrefs(id, As<Prefs>(next.object));
                break;
            case kItem:
                WriteItem(id, As<Item>(next.object));
                break;
            case kStrings: {
                const auto& texts = As<std::vector<std::string>>(next.object);
                m_writer.BeginStringArray(id, std::int32_t(texts.size()));
                for (const std::string& text : texts)
                    m_writer.String(text);
                m_writer.EndArray();
                break;
            }
            case kStringSlots: {
                const auto& slots = As<Prefs::Slots<std::optional<std::string>>>(next.object);
                m_writer.BeginStringArray(id, std::int32_t(slots.size()));
                for (const auto& slot : slots) {
                    if (slot)
                        m_writer.String(*slot);
                    else
                        m_writer.Null();
                }
                m_writer.EndArray();
                break;
            }
            case kInt32s:
                m_writer.Int32Array(id, As<std::vector<std::int32_t>>(next.object));
                break;
            case kInt32Slots:
                m_writer.Int32Array(id, As<Prefs::Slots<std::int32_t>>(next.object));
                break;
            case kBoolSlots:
                m_writer.BoolArray(id, As<Prefs::Slots<bool>>(next.object));
                break;
            case kPets: {
                const auto& pets = As<std::vector<std::shared_ptr<PetData>>>(next.object);
                m_writer.BeginClassArray(id, std::int32_t(pets.size()),
                                         SaveSchema::PetData().Name());
                for (const auto& pet : pets)
                    m_writer.Schedule(pet.get(), kPet);
                m_writer.EndArray();
                break;
            }
            case kItems: {
                const auto& items = As<std::vector<Item>>(next.object);
                m_writer.BeginClassArray(id, std::int32_t(items.size()), SaveSchema::Item().Name());
                for (const auto& item : items) m_writer.Schedule(&item, kItem);
                m_writer.EndArray();
                break;
            }
            case kStates: {
                const auto& states = As<std::vector<ImprovableItemsData::ItemStates>>(next.object);
                m_writer.BeginClassArray(id, std::int32_t(states.size()),
                                         SaveSchema::ItemStates().Name());
                for (auto state : states)
                    m_writer.BoxedEnum(SaveSchema::ItemStates(), std::int32_t(state));
                m_writer.EndArray();
                break;
            }
            default:
                break;
        }
    }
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
