#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/nrbf/RecordTypes.h"

namespace nrbf {

// The declared type of one member, or the element type of a binary array.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string_view className;                     // Class and SystemClass
};

// The layout of a class as its first record in the stream declares it.
struct ClassLayout {
    std::string_view name;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carries no types
    bool hasTypes = false;
    bool isSystemClass = false;
    std::int32_t libraryId = 0;
};

// One member or array slot: a null (a run of `nullCount` null slots in arrays), a primitive
// value (its bits), or a reference to an object of the stream by id.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    std::int32_t nullCount = 1;
    std::int32_t id = 0;
    std::uint64_t bits = 0;
};

// One object of the stream: a class instance, a string, or an array.
struct Object {
    enum class Kind : std::uint8_t {
        Class,
        String,
        PrimitiveArray,
        ObjectArray,
        StringArray,
        BinaryArray
    };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::uint32_t layout = 0;     // Class: index of its layout in the graph
    std::string_view text;        // String: its UTF-8 text
    std::int32_t length = 0;      // arrays: the number of slots
    std::uint8_t arrayKind = 0;   // BinaryArray: 0 single, 1 jagged, 2 rectangular, 3-5 offset
    std::int32_t rank = 1;        // BinaryArray
    std::int32_t lowerBound = 0;  // BinaryArray of one dimension with offsets
    MemberType elementType;       // BinaryArray; PrimitiveArray: its primitive
    std::string_view raw;         // arrays of primitives: their raw little-endian values
    std::vector<Value> values;    // Class: one per member, in layout order; arrays: slots as runs
};

// A whole stream, parsed but not yet interpreted: objects by id, the root's id.
class Graph {
public:
    std::int32_t RootId() const { return m_rootId; }
    // The object with this id, or nullptr.
    const Object* Find(std::int32_t id) const;
    const ClassLayout& Layout(const Object& object) const { return m_layouts[object.layout]; }
    std::size_t ObjectCount() const { return m_objects.size(); }

private:
    friend class Reader;
    std::int32_t m_rootId = 0;
    std::vector<Object> m_objects;
    std::vector<ClassLayout> m_layouts;
    std::unordered_map<std::int32_t, std::uint32_t> m_index;
};

}  // namespace nrbf
