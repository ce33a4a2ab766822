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
//
// A stream is written either whole (Begin), which also notes each call made and where its
// value went, or again over the bytes of the last whole stream (BeginAgain), when a record is
// saved again with only its numbers and switches changed. The calls made again must then be
// the same calls in the same order with the same objects, texts, ids and lengths; each one's
// value is written in its place. All the other bytes of a stream follow from those calls
// alone, so the stream is the one a whole write would make. The first call that differs ends
// the attempt: EndAgain then answers false, and the stream must be written whole.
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
    // Starts writing again over `out`, which must hold the last whole stream unchanged since;
    // false when there is none. The calls then follow as for a whole stream.
    bool BeginAgain(ByteWriter& out);
    // Whether every call made since BeginAgain was the same as in the whole stream.
    bool EndAgain();
    static constexpr std::int32_t kRootId = 1;

    // The next queued object, in the order they were first referred to.
    bool NextPending(Pending& pending);

    // A class record: the full layout the first time the class is written in this stream,
    // a record reusing it after. The member values follow.
    void ClassRecord(const ClassSchema& schema, std::int32_t id);
    void Int32(std::int32_t value) { Value<sizeof value>(&value); }
    void Double(double value) { Value<sizeof value>(&value); }
    void Bool(bool value) {
        const std::uint8_t byte = value ? 1 : 0;
        Value<1>(&byte);
    }

    // A string member or array slot: inline the first time, a reference after.
    void String(std::string_view text);
    // A null member or slot (slots in arrays are gathered into runs).
    // A run of nulls is one call noted: written again, it must be as long.
    void Null() {
        if (!m_again) {
            if (!m_inArray) return NullWhole();
            ++m_nulls;  // noted with its run
            return;
        }
        if (m_nextStep < m_steps.size() && m_steps[m_nextStep].op == Op::Null) {
            if (++m_runSeen == m_steps[m_nextStep].size) {
                m_runSeen = 0;
                ++m_nextStep;
            }
        } else {
            Fail();
        }
    }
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
    // One call of a whole stream, as it is checked when the stream is written again.
    enum class Op : std::uint8_t {
        Value,
        String,
        Null,
        Schedule,
        ClassRecord,
        StringArray,
        ClassArray,
        EndArray,
        Int32Array,
        BoolArray,
        BoxedEnum
    };
    struct Step {
        const void* object = nullptr;
        std::uint32_t offset = 0;  // where the value went; for texts, where in m_texts
        std::uint32_t size = 0;    // the value's bytes, the text's, an array's length, nulls
        std::int32_t id = 0;
        std::uint32_t textSize = 0;  // ClassArray: its element class's name, at `offset`
        std::uint16_t kind = 0;      // Schedule
        Op op = Op::Value;
        bool isNew = false;  // Schedule: the object was queued there
    };
    // A value member: written, or written again in its place. The values of a record that
    // follow one another are one call noted: written again, they must fill it exactly (the
    // record's class, checked before them, fixes how many there are and of which sizes).
    template <std::size_t Size>
    void Value(const void* value) {
        if (!m_again) {
            if (!m_steps.empty() && m_steps.back().op == Op::Value &&
                m_steps.back().offset + m_steps.back().size == m_out->Size()) {
                m_steps.back().size += Size;
            } else {
                Step* step = Note(Op::Value);
                step->offset = std::uint32_t(m_out->Size());
                step->size = Size;
            }
            m_out->Raw(value, Size);
            return;
        }
        if (m_nextStep == m_steps.size()) return Fail();
        const Step& step = m_steps[m_nextStep];
        const std::uint32_t seen = m_runSeen, done = seen + std::uint32_t(Size);
        if (step.op != Op::Value || done > step.size) return Fail();
        const std::size_t at = step.offset + seen;
        // The writer's own state first: the byte store below could be anything to the compiler.
        if (done == step.size) {
            m_runSeen = 0;
            ++m_nextStep;
        } else {
            m_runSeen = done;
        }
        m_out->PutAt(at, value, Size);
    }
    void NullWhole();
    // Whole: notes the call. Again: the call noted at this point, nullptr (and the attempt
    // ended) when it is not `op`.
    Step* Note(Op op) {
        if (!m_again) {
            m_steps.emplace_back().op = op;
            return &m_steps.back();
        }
        if (m_runSeen == 0 && m_nextStep < m_steps.size() && m_steps[m_nextStep].op == op)
            return &m_steps[m_nextStep++];
        Fail();
        return nullptr;
    }
    // Ends an attempt to write again: every later call fails too.
    void Fail() {
        m_againFailed = true;
        m_nextStep = m_steps.size();
        m_runSeen = 0;
    }
    bool SameText(const Step& step, std::string_view text) const;
    std::uint32_t KeepText(std::string_view text);
    bool PrimitiveArrayAgain(Op op, std::int32_t id, std::size_t length, const void* values,
                             std::size_t bytes);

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
    // The calls of the last whole stream and their texts; whether a stream is being written
    // again, and how far it has come.
    std::vector<Step> m_steps;
    std::string m_texts;
    bool m_again = false;
    bool m_againFailed = false;
    bool m_haveWhole = false;
    std::size_t m_nextStep = 0;
    std::uint32_t m_runSeen = 0;  // nulls or value bytes of the run at m_nextStep done
};

}  // namespace nrbf
