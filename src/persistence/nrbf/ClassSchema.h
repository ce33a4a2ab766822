#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "persistence/nrbf/RecordTypes.h"

namespace nrbf {

// One member of a class as the game declares it: its name in the stream and its type.
struct MemberSchema {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view className;                     // Class members: the class, or "X[]"
};

// A class of the game's records: its full type name and members in the order they are
// written. The writer emits its layout once per stream; the reader checks a stream against it.
class ClassSchema {
public:
    // The library id the writer gives its one library record (the root object takes id 1).
    static constexpr std::int32_t kLibraryId = 2;

    ClassSchema(std::string_view name, std::initializer_list<MemberSchema> members)
        : ClassSchema(name, std::vector<MemberSchema>(members)) {}
    ClassSchema(std::string_view name, std::vector<MemberSchema> members);

    std::string_view Name() const { return m_name; }
    std::span<const MemberSchema> Members() const { return m_members; }
    // The layout as it follows the object id in a class-with-members-and-types record.
    std::span<const std::uint8_t> Encoded() const { return m_encoded; }

private:
    std::string_view m_name;
    std::vector<MemberSchema> m_members;
    std::vector<std::uint8_t> m_encoded;
};

}  // namespace nrbf
