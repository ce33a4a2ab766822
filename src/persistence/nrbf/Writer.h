#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/nrbf/ByteWriter.h"
#include "persistence/nrbf/ClassSchema.h"

namespace nrbf {

// Writes one stream the way the .NET BinaryFormatter lays it out: the root first, then the
// objects it refers to breadth-first, strings inline where first met and by reference after,
// a class's layout in full once and by id after, runs of null slots as one record. Object ids
// follow the .NET numbering (a lookup of an object already seen still uses up a number, unless
// it is the object looked up just before), so the bytes match what that writer produces.
// Keeps its tables between streams: writing the same kind of graph again allocates nothing.
class Writer {
public:
    // An object queued for writing after the current one; `kind` is the caller's own tag.
    struct Pending {
        std::int32_t id;
        std::uint16_t kind;
        const void* object;
    };

    explicit Writer(std::string libraryName);

    // Starts a stream into `out`, whose root object is given id 1; writes the header and the
    // library record. The root is written by the caller right after.
    void Begin(ByteWriter& out);
    void End();
    static constexpr std::int32_t kRootId = 1;

    // The next queued object, in the order they were first referred to.
    bool NextPending(Pending& pending);

    // A class record: the full layout the first time the class is written in this stream,
    // a record reusing it after. The member values follow.
    void ClassRecord(const ClassSchema& schema, std::int32_t id);
    void Int32(std::int32_t value) { m_out->I32(value); }
    void Double(double value) { m_out->Double(value); }
    void Bool(bool value) { m_out->U8(value ? 1 : 0); }

    // A string member or array slot: inline the first time, a reference after.
    void String(std::string_view text);
    // A null member or slot (slots in arrays are gathered into runs).
    void Null();
    // A member or slot that refers to a class or array object: queues it the first time and
    // writes a reference; nullptr writes a null.
    void Schedule(const void* object, std::uint16_t kind);

    void BeginStringArray(std::int32_t id, std::int32_t length);
    void BeginClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass);
    void EndArray();
    void Int32Array(std::int32_t id, std::span<const std::int32_t> values);
    void BoolArray(std::int32_t id, std::span<const bool> values);
    // An enum slot of a class array: a boxed value written inline with a negative id.
    void BoxedEnum(const ClassSchema& schema, std::int32_t value);

private:
    struct Slot {
        std::uint64_t hash = 0;
        const void* data = nullptr;
        std::size_t size = 0;
        std::int32_t id = 0;
        std::uint32_t generation = 0;
        bool isString = false;
    };
    struct Key {
        const void* data;
        std::size_t size;
        bool isString;
        std::uint64_t hash;
    };
    struct ClassSeen {
        const ClassSchema* schema;
        std::int32_t id;
    };

    std::int32_t IdOf(const Key& key, bool& isNew);
    Slot& Find(const Key& key);
    void GrowTable();
    bool SameAsPrevious(const Key& key) const;
    void FlushNulls();
    void BeforeSlot() {
        if (m_nulls > 0) FlushNulls();
    }

    std::string m_libraryName;
    ByteWriter* m_out = nullptr;
    std::int32_t m_nextId = 1;
    std::vector<Slot> m_table;
    std::size_t m_used = 0;
    std::uint32_t m_generation = 0;
    Key m_previous{nullptr, 0, false, 0};
    std::int32_t m_previousId = 0;
    std::vector<Pending> m_queue;
    std::size_t m_queueHead = 0;
    std::array<ClassSeen, 16> m_classes{};
    std::size_t m_classCount = 0;
    bool m_inArray = false;
    std::int32_t m_nulls = 0;
};

}  // namespace nrbf
