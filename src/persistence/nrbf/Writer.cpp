/*
 * Writes an object graph as records in one of two modes. Between Begin and End it writes a whole
 * stream and notes the calls as steps. Between BeginAgain and EndAgain it compares the same calls
 * with those steps and overwrites values in place in the same buffer, giving up if anything else
 * differs. Schedule writes a reference and queues an object met for the first time; NextPending
 * hands queued objects back in that order for the caller to write. IdOf numbers objects and texts
 * through a hash table with linear probing.
 */
#include "persistence/nrbf/Writer.h"

#include <cassert>
#include <cstring>
#include <functional>

#include "persistence/nrbf/RecordTypes.h"

namespace nrbf {

namespace {

// Must be a power of two, since Find turns a hash into a slot with a mask; GrowTable keeps this by
// doubling.
constexpr std::size_t kInitialTable = 256;

// Mixes high bits into the low ones, which are all that Find uses for its first slot. Unmixed,
// addresses aligned to 16 bytes would start at only 16 of 256 slots.
std::uint64_t HashPointer(const void* pointer) {
    auto bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer));
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return bits;
}

void Record(ByteWriter& out, RecordType type) {
    out.U8(std::uint8_t(type));
}

}  // namespace

Writer::Writer(std::string libraryName) : m_libraryName(std::move(libraryName)) {
    m_table.resize(kInitialTable);
    m_queue.reserve(64);
}

void Writer::Begin(ByteWriter& out) {
    m_out = &out;
    m_again = false;
    m_againFailed = false;
    m_haveWhole = false;
    m_steps.clear();
    m_texts.clear();
    // A slot counts as free unless it bears the current generation, so raising the number empties
    // the table without touching it.
    if (++m_generation == 0) {  // the generation wrapped: clear the table for real
        for (Slot& slot : m_table)
            slot.generation = 0;
        m_generation = 1;
    }
    m_used = 0;
    m_queue.clear();
    m_queueHead = 0;
    m_classCount = 0;
    m_inArray = false;
    m_nulls = 0;
    m_previous = {nullptr, 0, false, 0};
    // The root takes id 1 and the library record, written before the root, takes id 2.
    m_nextId = kRootId + 1;
    const std::int32_t libraryId = m_nextId++;
    assert(libraryId == ClassSchema::kLibraryId);
    Record(out, RecordType::SerializedStreamHeader);
    out.I32(kRootId);
    // The header id, then the major and minor version, 1 and 0, which Reader::ReadHeader insists
    // on.
    out.I32(-1);
    out.I32(1);
    out.I32(0);
    Record(out, RecordType::BinaryLibrary);
    out.I32(libraryId);
    out.String(m_libraryName);
}

void Writer::End() {
    Record(*m_out, RecordType::MessageEnd);
    m_haveWhole = true;
}

bool Writer::BeginAgain(ByteWriter& out) {
    // The steps hold offsets into the buffer of the last whole stream, so only that buffer, with
    // its bytes still in place, can be written again.
    if (!m_haveWhole || &out != m_out) return false;
    m_again = true;
    m_againFailed = false;
    m_nextStep = 0;
    m_runSeen = 0;
    m_queue.clear();
    m_queueHead = 0;
    return true;
}

bool Writer::EndAgain() {
    // Steps left over mean that fewer calls came than last time, which is a difference too. After
    // a false result the caller has to write a whole stream, as BeginAgain refuses until the next
    // End.
    const bool same = m_again && !m_againFailed && m_nextStep == m_steps.size();
    m_again = false;
    m_againFailed = false;
    // Values written before the first call that differed have changed the bytes: they are no
    // whole stream any more.
    if (!same) m_haveWhole = false;
    return same;
}

// Returns an offset and not a pointer, because a later append may move the characters.
std::uint32_t Writer::KeepText(std::string_view text) {
    const auto at = std::uint32_t(m_texts.size());
    m_texts.append(text);
    return at;
}

bool Writer::SameText(const Step& step, std::string_view text) const {
    return step.size == text.size() &&
           std::string_view(m_texts).substr(step.offset, step.size) == text;
}

bool Writer::NextPending(Pending& pending) {
    if (m_againFailed || m_queueHead == m_queue.size()) return false;
    pending = m_queue[m_queueHead++];
    return true;
}

void Writer::ClassRecord(const ClassSchema& schema, std::int32_t id) {
    Step* step = Note(Op::ClassRecord);
    if (m_again) {
        if (!step || step->object != &schema || step->id != id) Fail();
        return;
    }
    step->object = &schema;
    step->id = id;
    // Schemas are told apart by address. The first object of a class carries the full layout;
    // later ones give their own id and that first object's id, from which the reader takes the
    // layout.
    for (std::size_t i = 0; i < m_classCount; ++i) {
        if (m_classes[i].schema == &schema) {
            Record(*m_out, RecordType::ClassWithId);
            m_out->I32(id);
            m_out->I32(m_classes[i].id);
            return;
        }
    }
    assert(m_classCount < m_classes.size());
    m_classes[m_classCount++] = {&schema, id};
    Record(*m_out, RecordType::ClassWithMembersAndTypes);
    m_out->I32(id);
    m_out->Raw(schema.Encoded().data(), schema.Encoded().size());
}

void Writer::String(std::string_view text) {
    if (m_again) {
        Step* step = Note(Op::String);
        if (!step || !SameText(*step, text)) Fail();
        return;
    }
    BeforeSlot();
    Step* step = Note(Op::String);
    step->offset = KeepText(text);
    step->size = std::uint32_t(text.size());
    Key key{text.data(), text.size(), true, std::hash<std::string_view>{}(text)};
    bool isNew = false;
    std::int32_t id = IdOf(key, isNew);
    if (isNew) {
        Record(*m_out, RecordType::BinaryObjectString);
        m_out->I32(id);
        m_out->String(text);
    } else {
        Record(*m_out, RecordType::MemberReference);
        m_out->I32(id);
    }
}

void Writer::NullWhole() {
    // Notes the same step as FlushNulls does for a run of one.
    Note(Op::Null)->size = 1;
    Record(*m_out, RecordType::ObjectNull);
}

void Writer::Schedule(const void* object, std::uint16_t kind) {
    if (object == nullptr) {
        Null();
        return;
    }
    // Only objects that were new in the whole stream are queued again, with their old ids, so
    // NextPending repeats the same order and an object referred to twice is still written once.
    if (m_again) {
        Step* step = Note(Op::Schedule);
        if (!step || step->object != object || step->kind != kind)
            Fail();
        else if (step->isNew)
            m_queue.push_back({step->id, kind, object});
        return;
    }
    BeforeSlot();
    Step* step = Note(Op::Schedule);
    // The kind is part of the key: a record and its first member share an address.
    Key key{object, kind, false, HashPointer(object) ^ kind};
    bool isNew = false;
    std::int32_t id = IdOf(key, isNew);
    step->object = object;
    step->id = id;
    step->kind = kind;
    step->isNew = isNew;
    if (isNew) m_queue.push_back({id, kind, object});
    Record(*m_out, RecordType::MemberReference);
    m_out->I32(id);
}

void Writer::BeginStringArray(std::int32_t id, std::int32_t length) {
    Step* step = Note(Op::StringArray);
    if (m_again) {
        if (!step || step->id != id || step->size != std::uint32_t(length)) Fail();
        return;
    }
    step->id = id;
    step->size = std::uint32_t(length);
    Record(*m_out, RecordType::ArraySingleString);
    m_out->I32(id);
    m_out->I32(length);
    m_inArray = true;
}

void Writer::BeginClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
    Step* step = Note(Op::ClassArray);
    if (m_again) {
        if (!step || step->id != id || step->size != std::uint32_t(length) ||
            std::string_view(m_texts).substr(step->offset, step->textSize) != elementClass)
            Fail();
        return;
    }
    step->id = id;
    step->size = std::uint32_t(length);
    step->offset = KeepText(elementClass);
    step->textSize = std::uint32_t(elementClass.size());
    Record(*m_out, RecordType::BinaryArray);
    m_out->I32(id);
    m_out->U8(0);  // one dimension, no offsets
    m_out->I32(1);
    m_out->I32(length);
    m_out->U8(std::uint8_t(BinaryType::Class));
    m_out->String(elementClass);
    m_out->I32(ClassSchema::kLibraryId);
    m_inArray = true;
}

void Writer::EndArray() {
    // Nulls at the end of the array are still only counted. They must be written, and their step
    // noted, before the array's end, or the array would lack slots.
    if (!m_again) FlushNulls();
    Note(Op::EndArray);
    m_inArray = false;
}

void Writer::Int32Array(std::int32_t id, std::span<const std::int32_t> values) {
    if (!PrimitiveArrayAgain(Op::Int32Array, id, values.size(), values.data(), values.size_bytes()))
        return;
    Record(*m_out, RecordType::ArraySinglePrimitive);
    m_out->I32(id);
    m_out->I32(std::int32_t(values.size()));
    m_out->U8(std::uint8_t(PrimitiveType::Int32));
    // This is the step PrimitiveArrayAgain has just noted. For arrays of primitives the offset
    // points into the output buffer, not into m_texts, and tells a later pass where to overwrite
    // the values.
    m_steps.back().offset = std::uint32_t(m_out->Size());
    m_out->Raw(values.data(), values.size_bytes());
}

void Writer::BoolArray(std::int32_t id, std::span<const bool> values) {
    static_assert(sizeof(bool) == 1);
    if (!PrimitiveArrayAgain(Op::BoolArray, id, values.size(), values.data(), values.size()))
        return;
    Record(*m_out, RecordType::ArraySinglePrimitive);
    m_out->I32(id);
    m_out->I32(std::int32_t(values.size()));
    m_out->U8(std::uint8_t(PrimitiveType::Boolean));
    // A bool holds 0 or 1 in its one byte, which is the format's own encoding.
    m_steps.back().offset = std::uint32_t(m_out->Size());
    m_out->Raw(values.data(), values.size());
}

// Whole: notes the array and answers true, for it to be written. Again: writes its values in
// their place and answers false.
bool Writer::PrimitiveArrayAgain(Op op, std::int32_t id, std::size_t length, const void* values,
                                 std::size_t bytes) {
    Step* step = Note(op);
    if (!m_again) {
        step->id = id;
        step->size = std::uint32_t(length);
        return true;
    }
    // With an equal length the new values take exactly the bytes of the old ones, so the overwrite
    // cannot reach the next record. The values themselves may differ.
    if (!step || step->id != id || step->size != length)
        Fail();
    else if (bytes > 0)
        m_out->PutAt(step->offset, values, bytes);
    return false;
}

void Writer::BoxedEnum(const ClassSchema& schema, std::int32_t value) {
    // Its ids are not kept for a stream written again (the room's record, saved seldom, is
    // always written whole).
    if (m_again) {
        Fail();
        return;
    }
    BeforeSlot();
    Note(Op::BoxedEnum);
    // A value type gets a fresh negative id and does not count as the object looked up last.
    ClassRecord(schema, -(m_nextId++));
    Int32(value);
}

// Picks the shortest record for the run: one null takes 1 byte, 2 to 255 take 2 bytes, since the
// count fits in one, and 256 or more take 5.
void Writer::FlushNulls() {
    if (m_nulls > 0) Note(Op::Null)->size = std::uint32_t(m_nulls);
    if (m_nulls == 1) {
        Record(*m_out, RecordType::ObjectNull);
    } else if (m_nulls > 1 && m_nulls < 256) {
        Record(*m_out, RecordType::ObjectNullMultiple256);
        m_out->U8(std::uint8_t(m_nulls));
    } else if (m_nulls >= 256) {
        Record(*m_out, RecordType::ObjectNullMultiple);
        m_out->I32(m_nulls);
    }
    m_nulls = 0;
}

bool Writer::SameAsPrevious(const Key& key) const {
    if (key.isString != m_previous.isString || m_previous.data == nullptr) return false;
    if (!key.isString) return key.data == m_previous.data;
    return key.size == m_previous.size && key.hash == m_previous.hash &&
           std::memcmp(key.data, m_previous.data, key.size) == 0;
}

std::int32_t Writer::IdOf(const Key& key, bool& isNew) {
    if (SameAsPrevious(key)) {
        isNew = false;
        return m_previousId;
    }
    // The number is spent even if the key turns out to be known. After the library's 2, the texts
    // a, b, a, c get 3, 4, 3 and 6. A direct repeat returns above and spends none.
    const std::int32_t candidate = m_nextId++;
    Slot& slot = Find(key);
    isNew = slot.generation != m_generation;
    if (isNew) {
        // The slot keeps a pointer to the text, not a copy, so the caller's characters must stay
        // in place and unchanged until the stream is finished.
        slot = {key.hash, key.data, key.size, candidate, m_generation, key.isString};
        // Keeps at least half the slots free, so that a probe in Find always ends: 256 slots grow
        // on the 129th entry.
        if (++m_used * 2 > m_table.size()) GrowTable();
    }
    m_previous = key;
    // GrowTable frees the memory `slot` refers to. It runs only for a new key, and then the id
    // comes from `candidate`.
    m_previousId = isNew ? candidate : slot.id;
    return m_previousId;
}

Writer::Slot& Writer::Find(const Key& key) {
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_table[i];
        // Nothing is removed within a generation, so the first free slot proves the key absent and
        // is where it belongs.
        if (slot.generation != m_generation) return slot;
        if (slot.hash == key.hash && slot.isString == key.isString && slot.size == key.size &&
            (key.isString ? std::memcmp(slot.data, key.data, key.size) == 0
                          : slot.data == key.data))
            return slot;
    }
}

void Writer::GrowTable() {
    std::vector<Slot> old(m_table.size() * 2);
    old.swap(m_table);
    for (const Slot& slot : old) {
        // Slots of earlier streams are dropped. The others are placed anew, because the wider mask
        // can change where their probe starts.
        if (slot.generation != m_generation) continue;
        Slot& target = Find({slot.data, slot.size, slot.isString, slot.hash});
        target = slot;
    }
}

}  // namespace nrbf
