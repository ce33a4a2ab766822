#pragma once
#include <cstdint>
#include <span>

#include "persistence/GameSaveData.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/PlayMachineData.h"
#include "persistence/nrbf/ByteWriter.h"
#include "persistence/nrbf/Writer.h"

// Turns the save records into the bytes of their files, laid out as the .NET BinaryFormatter
// lays them out. Keeps its buffers: encoding the same kind of save again allocates nothing.
// The bytes returned stay valid until the next call.
class SaveEncoder {
public:
    SaveEncoder();
    std::span<const std::uint8_t> Encode(const GameSaveData& save);
    std::span<const std::uint8_t> Encode(const PlayMachineData& data);
    std::span<const std::uint8_t> Encode(const ImprovableItemsData& data);

private:
    void WritePending();
    void WriteObject(std::int32_t id, std::uint16_t kind, const void* object);
    // A record's class record and its members, as its member table lists them.
    template <typename Record>
    void WriteRecord(std::int32_t id, const Record& record);
    template <typename T>
    void WriteMember(const T& value);
    void WriteTexts(std::int32_t id, const std::vector<std::string>& texts);
    void WriteSlots(std::int32_t id, const Prefs::Slots<std::optional<std::string>>& slots);
    template <typename Record>
    void WriteRecords(std::int32_t id, const std::vector<std::shared_ptr<Record>>& records);
    template <typename Record>
    void WriteRecords(std::int32_t id, const std::vector<Record>& records);
    void WriteStates(std::int32_t id, const std::vector<ImprovableItemsData::ItemStates>& states);

    nrbf::ByteWriter m_out;
    nrbf::Writer m_writer;
};
