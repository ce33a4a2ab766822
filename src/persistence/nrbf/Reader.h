#pragma once
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "persistence/nrbf/ByteReader.h"
#include "persistence/nrbf/Graph.h"

namespace nrbf {

// Parses a whole stream into a Graph without building any class: the records, their ids and
// references are checked; what the classes mean is for the caller. Nesting of inline objects
// is walked with an explicit stack of bounded depth, so no input can deepen the recursion.
// Throws FormatError. The graph points into `data`, which must outlive it.
class Reader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxObjects = 1 << 20;

    static Graph Read(std::span<const std::uint8_t> data);

private:
    // An object whose members or slots are still being read.
    struct Frame {
        std::uint32_t object;
        std::int64_t slotsLeft;
    };

    explicit Reader(std::span<const std::uint8_t> data) : m_in(data) {}
    void ReadHeader();
    void ReadBody();
    void ReadTopLevelRecord(std::uint8_t type);
    void ReadNextSlot(Frame& frame);
    Value ReadValueRecord(bool inArray);
    // Reads an object record whose type byte was just read; returns its index.
    std::uint32_t ReadObjectRecord(std::uint8_t type);
    std::uint32_t ReadClass(std::uint8_t type);
    std::uint32_t ReadClassWithId();
    std::uint32_t ReadString();
    std::uint32_t ReadBinaryArray();
    std::uint32_t ReadSinglePrimitiveArray();
    std::uint32_t ReadSingleArray(Object::Kind kind);
    void ReadLibrary();
    ClassLayout ReadClassInfo(std::int32_t& objectId);
    void ReadMemberTypes(ClassLayout& layout);
    MemberType ReadAdditionalInfo(BinaryType type);
    PrimitiveType ReadPrimitiveType();
    Value ReadPrimitive(PrimitiveType type);
    std::string_view ReadRawPrimitives(PrimitiveType type, std::int32_t count);
    std::uint32_t AddObject(Object object);
    void PushFrame(std::uint32_t object, std::int64_t slots);
    void CheckReferences();

    ByteReader m_in;
    Graph m_graph;
    std::vector<Frame> m_stack;
    std::unordered_set<std::int32_t> m_libraries;
    std::vector<std::int32_t> m_references;
    bool m_ended = false;
};

}  // namespace nrbf
