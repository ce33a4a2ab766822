#include "persistence/nrbf/Writer.h"

#include <cassert>
#include <cstring>
#include <functional>

#include "persistence/nrbf/RecordTypes.h"

namespace nrbf {

namespace {

constexpr std::size_t kInitialTable = 256;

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
    out.I32(-1);
    out.I32(1);
    out.I32(0);
    Record(out, RecordType::BinaryLibrary);
    out.I32(libraryId);
    out.String(m_libraryName);
}

void Writer::End() {
    Record(*m_out, RecordType::MessageEnd);
}

bool Writer::NextPending(Pending& pending) {
    if (m_queueHead == m_queue.size()) return false;
    pending = m_queue[m_queueHead++];
    return true;
}

void Writer::ClassRecord(const ClassSchema& schema, std::int32_t id) {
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
    BeforeSlot();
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

void Writer::Null() {
    if (m_inArray) {
        ++m_nulls;
        return;
    }
    Record(*m_out, RecordType::ObjectNull);
}

void Writer::Schedule(const void* object, std::uint16_t kind) {
    if (object == nullptr) {
        Null();
        return;
    }
    BeforeSlot();
    // The kind is part of the key: a record and its first member share an address.
    Key key{object, kind, false, HashPointer(object) ^ kind};
    bool isNew = false;
    std::int32_t id = IdOf(key, isNew);
    if (isNew) m_queue.push_back({id, kind, object});
    Record(*m_out, RecordType::MemberReference);
    m_out->I32(id);
}

void Writer::BeginStringArray(std::int32_t id, std::int32_t length) {
    Record(*m_out, RecordType::ArraySingleString);
    m_out->I32(id);
    m_out->I32(length);
    m_inArray = true;
}

void Writer::BeginClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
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
    FlushNulls();
    m_inArray = false;
}

void Writer::Int32Array(std::int32_t id, std::span<const std::int32_t> values) {
    Record(*m_out, RecordType::ArraySinglePrimitive);
    m_out->I32(id);
    m_out->I32(std::int32_t(values.size()));
    m_out->U8(std::uint8_t(PrimitiveType::Int32));
    m_out->Raw(values.data(), values.size_bytes());
}

void Writer::BoolArray(std::int32_t id, std::span<const bool> values) {
    static_assert(sizeof(bool) == 1);
    Record(*m_out, RecordType::ArraySinglePrimitive);
    m_out->I32(id);
    m_out->I32(std::int32_t(values.size()));
    m_out->U8(std::uint8_t(PrimitiveType::Boolean));
    // A bool holds 0 or 1 in its one byte, which is the format's own encoding.
    m_out->Raw(values.data(), values.size());
}

void Writer::BoxedEnum(const ClassSchema& schema, std::int32_t value) {
    BeforeSlot();
    // A value type gets a fresh negative id and does not count as the object looked up last.
    ClassRecord(schema, -(m_nextId++));
    m_out->I32(value);
}

void Writer::FlushNulls() {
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
    const std::int32_t candidate = m_nextId++;
    Slot& slot = Find(key);
    isNew = slot.generation != m_generation;
    if (isNew) {
        slot = {key.hash, key.data, key.size, candidate, m_generation, key.isString};
        if (++m_used * 2 > m_table.size()) GrowTable();
    }
    m_previous = key;
    m_previousId = isNew ? candidate : slot.id;
    return m_previousId;
}

Writer::Slot& Writer::Find(const Key& key) {
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_table[i];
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
        if (slot.generation != m_generation) continue;
        Slot& target = Find({slot.data, slot.size, slot.isString, slot.hash});
        target = slot;
    }
}

}  // namespace nrbf
