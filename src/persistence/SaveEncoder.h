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
// A game or play-machine save encoded again by the same encoder, with the same pets, foods and
// settings keys (only numbers and switches changed: the pets' needs, the money, the clock's
// timestamps), is written over the last one's bytes, each value in its place, instead of
// whole: the same bytes, for a fraction of the work. Anything else is encoded whole.
class SaveEncoder {
public:
    SaveEncoder();
    std::span<const std::uint8_t> Encode(const GameSaveData& save);
    std::span<const std::uint8_t> Encode(const PlayMachineData& data);
    std::span<const std::uint8_t> Encode(const ImprovableItemsData& data);
    // Whether the last Encode wrote over the save before it rather than whole.
    bool LastWasPatched() const { return m_patched; }
    // Lets go of the last save's bytes: the next one is encoded whole (to measure that).
    void Forget() { m_lastKind = 0; }

private:
    template <typename Record>
    std::span<const std::uint8_t> EncodeRoot(const Record& record, int kind, bool again);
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
    int m_lastKind = 0;  // the record the bytes in m_out are of (0: none)
    bool m_patched = false;
};
