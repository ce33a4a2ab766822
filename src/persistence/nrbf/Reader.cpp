/*
 * Turns a stream into a Graph in one forward pass: header, records up to the end marker, then a
 * check of the collected references. ReadBody drives a stack of frames, one for each object whose
 * members or slots are still open. An inline object met in a slot is added to the graph as an
 * object of its own, leaves a reference as the slot's value and pushes its own frame, so its
 * contents are read before the parent's next slot. The checks throughout rely on a failure
 * throwing, since the code after them uses the values they guard.
 */
#include "persistence/nrbf/Reader.h"

#include <limits>
#include <string>

#include "persistence/nrbf/FormatError.h"

namespace nrbf {

namespace {

Value NullValue(std::int32_t count) {
    Value value;
    value.kind = Value::Kind::Null;
    value.nullCount = count;
    return value;
}

Value ReferenceValue(std::int32_t id) {
    Value value;
    value.kind = Value::Kind::Reference;
    value.id = id;
    return value;
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

Graph Reader::Read(std::span<const std::uint8_t> data) {
    Reader reader(data);
    reader.ReadHeader();
    reader.ReadBody();
    reader.CheckReferences();
    // A member of a local is not moved implicitly: without the move the whole graph would be
    // copied.
    return std::move(reader.m_graph);
}

void Reader::ReadHeader() {
    if (m_in.Remaining() == 0) m_in.Fail("the file is empty");
    if (m_in.U8() != std::uint8_t(RecordType::SerializedStreamHeader))
        m_in.Fail("the file does not start with a serialization header");
    // No object has been read yet, so whether the root exists is left to CheckReferences.
    m_graph.m_rootId = m_in.I32();
    m_in.I32();  // the header id: only remoting gives it a meaning
    std::int32_t major = m_in.I32();
    std::int32_t minor = m_in.I32();
    if (major != 1 || minor != 0)
        m_in.Fail("format version " + Number(major) + "." + Number(minor) + ", expected 1.0");
}

// Top-level records are read only while no frame is open. An end marker inside an unfinished
// object therefore reaches ReadValueRecord, which rejects it. A filled frame is popped on a later
// turn, once the frames above it are gone.
void Reader::ReadBody() {
    while (!m_ended) {
        if (m_stack.empty()) {
            ReadTopLevelRecord(m_in.U8());
        } else if (m_stack.back().slotsLeft == 0) {
            m_stack.pop_back();
        } else {
            ReadNextSlot(m_stack.back());
        }
    }
    if (m_in.Remaining() != 0) m_in.Fail("bytes after the end of the stream");
}

void Reader::ReadTopLevelRecord(std::uint8_t type) {
    switch (RecordType(type)) {
        case RecordType::MessageEnd:
            m_ended = true;
            return;
        case RecordType::BinaryLibrary:
            ReadLibrary();
            return;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            ReadObjectRecord(type);
            return;
        default:
            m_in.Fail("record type " + Number(type) + " where an object record must stand");
    }
}

void Reader::ReadNextSlot(Frame& frame) {
    // Reading the value may add objects and frames: keep indices, not references.
    const std::size_t depth = m_stack.size() - 1;
    const std::uint32_t index = frame.object;
    const Object& object = m_graph.m_objects[index];
    Value value;
    if (object.kind == Object::Kind::Class) {
        const ClassLayout& layout = m_graph.m_layouts[object.layout];
        // Each member adds exactly one value, because runs of nulls are refused outside arrays, so
        // the count of values read so far is the index of the next member.
        const std::size_t member = object.values.size();
        // A member declared Primitive is stored as its bare value, with no record type byte before
        // it. Any other member, and every member of a layout without types, begins with a record.
        if (layout.hasTypes && layout.memberTypes[member].binaryType == BinaryType::Primitive)
            value = ReadPrimitive(layout.memberTypes[member].primitive);
        else
            value = ReadValueRecord(false);
    } else {
        value = ReadValueRecord(true);
    }
    std::int64_t slots = value.kind == Value::Kind::Null ? value.nullCount : 1;
    // Checked before subtracting, so that slotsLeft cannot pass below zero and miss the test for 0
    // in ReadBody: with two slots left, a run of three fails.
    if (slots > m_stack[depth].slotsLeft)
        m_in.Fail("a run of " + Number(slots) + " nulls overruns its array");
    // An inline object may have pushed its own frame by now, so the parent is found by its depth
    // and not as the top of the stack.
    m_stack[depth].slotsLeft -= slots;
    // A run of nulls is kept as one value. An array of five slots holding a reference, three nulls
    // and a reference ends with three values, while slotsLeft goes 5, 4, 1, 0.
    m_graph.m_objects[index].values.push_back(value);
}

// Reads records until one gives a value. It loops because a library record may stand before the
// value and fills no slot itself.
Value Reader::ReadValueRecord(bool inArray) {
    for (;;) {
        const std::uint8_t type = m_in.U8();
        switch (RecordType(type)) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::MemberPrimitiveTyped:
                return ReadPrimitive(ReadPrimitiveType());
            case RecordType::MemberReference: {
                std::int32_t id = m_in.I32();
                // The target may come later in the stream, so the id is only noted here and looked
                // up after the last record.
                m_references.push_back(id);
                return ReferenceValue(id);
            }
            case RecordType::ObjectNull:
                return NullValue(1);
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) m_in.Fail("a run of nulls outside an array");
                std::int32_t count = type == std::uint8_t(RecordType::ObjectNullMultiple256)
                                         ? std::int32_t(m_in.U8())
                                         : m_in.I32();
                // A run of zero would add a value without filling a slot, and a negative one would
                // raise slotsLeft.
                if (count <= 0) m_in.Fail("a run of " + Number(count) + " nulls");
                return NullValue(count);
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                // The id needs no entry in m_references, since AddObject has just put the object
                // in the index.
                std::uint32_t index = ReadObjectRecord(type);
                return ReferenceValue(m_graph.m_objects[index].id);
            }
            default:
                m_in.Fail("record type " + Number(type) + " where a value must stand");
        }
    }
}

std::uint32_t Reader::ReadObjectRecord(std::uint8_t type) {
    switch (RecordType(type)) {
        case RecordType::ClassWithId:
            return ReadClassWithId();
        case RecordType::BinaryObjectString:
            return ReadString();
        case RecordType::BinaryArray:
            return ReadBinaryArray();
        case RecordType::ArraySinglePrimitive:
            return ReadSinglePrimitiveArray();
        case RecordType::ArraySingleObject:
            return ReadSingleArray(Object::Kind::ObjectArray);
        case RecordType::ArraySingleString:
            return ReadSingleArray(Object::Kind::StringArray);
        // Both callers pass only object record types, so what remains is the four class records
        // that carry their own layout.
        default:
            return ReadClass(type);
    }
}

std::uint32_t Reader::ReadClass(std::uint8_t type) {
    const RecordType record = RecordType(type);
    Object object;
    ClassLayout layout = ReadClassInfo(object.id);
    layout.isSystemClass = record == RecordType::SystemClassWithMembers ||
                           record == RecordType::SystemClassWithMembersAndTypes;
    if (record == RecordType::ClassWithMembersAndTypes ||
        record == RecordType::SystemClassWithMembersAndTypes)
        ReadMemberTypes(layout);
    // System classes carry no library id. For the others it comes after the member types, so it
    // can be read only now.
    if (record == RecordType::ClassWithMembers || record == RecordType::ClassWithMembersAndTypes) {
        layout.libraryId = m_in.I32();
        if (!m_libraries.contains(layout.libraryId))
            m_in.Fail("class " + std::string(layout.name) + " names library " +
                      Number(layout.libraryId) + ", which is not defined before it");
    }
    // Taken before the layout is moved into the graph, which leaves its names unspecified.
    const std::size_t members = layout.memberNames.size();
    object.kind = Object::Kind::Class;
    object.layout = std::uint32_t(m_graph.m_layouts.size());
    m_graph.m_layouts.push_back(std::move(layout));
    std::uint32_t index = AddObject(std::move(object));
    PushFrame(index, std::int64_t(members));
    return index;
}

std::uint32_t Reader::ReadClassWithId() {
    Object object;
    object.kind = Object::Kind::Class;
    object.id = m_in.I32();
    std::int32_t metadataId = m_in.I32();
    const Object* metadata = m_graph.Find(metadataId);
    if (metadata == nullptr || metadata->kind != Object::Kind::Class)
        m_in.Fail("an object reuses the class layout of " + Number(metadataId) +
                  ", which is no class record before it");
    // Objects share a layout by index, so an object that reused a layout can itself be named by a
    // later one: 9 may name 5, and 12 may name 9. The index is copied before AddObject, which can
    // reallocate the objects and leave `metadata` dangling.
    object.layout = metadata->layout;
    const std::size_t members = m_graph.m_layouts[object.layout].memberNames.size();
    std::uint32_t index = AddObject(std::move(object));
    PushFrame(index, std::int64_t(members));
    return index;
}

std::uint32_t Reader::ReadString() {
    Object object;
    object.kind = Object::Kind::String;
    object.id = m_in.I32();
    object.text = m_in.String();
    return AddObject(std::move(object));
}

std::uint32_t Reader::ReadBinaryArray() {
    Object object;
    object.kind = Object::Kind::BinaryArray;
    object.id = m_in.I32();
    object.arrayKind = m_in.U8();
    if (object.arrayKind > 5) m_in.Fail("array kind " + Number(object.arrayKind));
    object.rank = m_in.I32();
    if (object.rank < 1 || object.rank > 32) m_in.Fail("array rank " + Number(object.rank));
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < object.rank; ++i) {
        std::int32_t length = m_in.Count("array length", 0);
        total *= length;
        // Tested after each dimension, so both factors stay below 2^31 and the 64-bit product
        // cannot overflow. Lengths 65536 and 65536 give 2^32 and fail here.
        if (total > std::numeric_limits<std::int32_t>::max())
            m_in.Fail("an array of over 2^31 slots");
    }
    if (object.arrayKind >= 3) {
        // There is one bound per dimension. All are read to reach the element type, but only the
        // first is kept.
        for (std::int32_t i = 0; i < object.rank; ++i) {
            std::int32_t bound = m_in.I32();
            if (i == 0) object.lowerBound = bound;
        }
    }
    std::uint8_t elementType = m_in.U8();
    if (elementType > std::uint8_t(BinaryType::PrimitiveArray))
        m_in.Fail("element type " + Number(elementType));
    object.elementType = ReadAdditionalInfo(BinaryType(elementType));
    object.length = std::int32_t(total);
    // Primitive elements follow as bare values without records, so they are kept as one view and
    // need no frame.
    if (object.elementType.binaryType == BinaryType::Primitive) {
        object.raw = ReadRawPrimitives(object.elementType.primitive, object.length);
        return AddObject(std::move(object));
    }
    std::uint32_t index = AddObject(std::move(object));
    PushFrame(index, total);
    return index;
}

std::uint32_t Reader::ReadSinglePrimitiveArray() {
    Object object;
    object.kind = Object::Kind::PrimitiveArray;
    object.id = m_in.I32();
    object.length = m_in.Count("array length", 0);
    // This record has no byte for the element's binary type, and MemberType starts as Object, so
    // it is set by hand.
    object.elementType.binaryType = BinaryType::Primitive;
    object.elementType.primitive = ReadPrimitiveType();
    object.raw = ReadRawPrimitives(object.elementType.primitive, object.length);
    return AddObject(std::move(object));
}

std::uint32_t Reader::ReadSingleArray(Object::Kind kind) {
    Object object;
    object.kind = kind;
    object.id = m_in.I32();
    object.length = m_in.Count("array length", 0);
    const std::int64_t slots = object.length;
    std::uint32_t index = AddObject(std::move(object));
    PushFrame(index, slots);
    return index;
}

void Reader::ReadLibrary() {
    std::int32_t id = m_in.I32();
    m_in.String();  // the assembly's name: any library may hold the game's classes
    // Library ids are kept apart from object ids, so a library and an object may carry the same
    // number.
    if (!m_libraries.insert(id).second) m_in.Fail("library " + Number(id) + " is defined twice");
}

ClassLayout Reader::ReadClassInfo(std::int32_t& objectId) {
    ClassLayout layout;
    objectId = m_in.I32();
    layout.name = m_in.String();
    std::int32_t count = m_in.Count("member count", 1);
    layout.memberNames.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        layout.memberNames.push_back(m_in.String());
    return layout;
}

// Works in two passes, because the stream lists the type bytes of all members before any extra
// information. For members of type Primitive, String and Class it reads 0, 1, 4, then a
// primitive's number, nothing for the string, and a class name with its library id.
void Reader::ReadMemberTypes(ClassLayout& layout) {
    const std::size_t count = layout.memberNames.size();
    std::vector<BinaryType> types(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t type = m_in.U8();
        if (type > std::uint8_t(BinaryType::PrimitiveArray))
            m_in.Fail("member type " + Number(type));
        types[i] = BinaryType(type);
    }
    layout.memberTypes.reserve(count);
    for (BinaryType type : types)
        layout.memberTypes.push_back(ReadAdditionalInfo(type));
    layout.hasTypes = true;
}

MemberType Reader::ReadAdditionalInfo(BinaryType type) {
    MemberType member;
    member.binaryType = type;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            member.className = m_in.String();
            break;
        case BinaryType::Class:
            member.className = m_in.String();
            // Read only to move past it; unlike the class's own library id, it is not checked
            // against m_libraries.
            m_in.I32();  // the library of the member's class
            break;
        default:
            break;
    }
    return member;
}

PrimitiveType Reader::ReadPrimitiveType() {
    std::uint8_t type = m_in.U8();
    if (!IsValuePrimitive(type)) m_in.Fail("primitive type " + Number(type));
    return PrimitiveType(type);
}

// Expects a type that IsValuePrimitive accepts. Of those only Char and Decimal have no fixed size,
// which is why the last branch can take the value for a Decimal.
Value Reader::ReadPrimitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    if (int size = PrimitiveSize(type); size > 0) {
        value.bits = m_in.Fixed(size);
    } else if (type == PrimitiveType::Char) {
        value.bits = m_in.Char();
    } else {
        m_in.String();  // a Decimal, as text: no member of the game's records is one
    }
    return value;
}

std::string_view Reader::ReadRawPrimitives(PrimitiveType type, std::int32_t count) {
    const std::size_t start = m_in.Position();
    if (int size = PrimitiveSize(type); size > 0) {
        // Dividing avoids a product that might overflow. With 10 bytes left and 4 bytes per value,
        // 10 / 4 gives 2, so a count of 3 fails.
        if (std::size_t(count) > m_in.Remaining() / std::size_t(size))
            m_in.Fail("an array of " + Number(count) + " values is longer than the file");
        return m_in.Bytes(std::size_t(count) * std::size_t(size));
    }
    // A Char or Decimal takes at least one byte, so a count above the bytes left can be refused
    // before walking the values.
    if (std::size_t(count) > m_in.Remaining())
        m_in.Fail("an array of " + Number(count) + " values is longer than the file");
    // The values are read only to find where they end; the result is the span of bytes passed
    // over.
    for (std::int32_t i = 0; i < count; ++i)
        ReadPrimitive(type);
    return m_in.Since(start);
}

// Gives the object the next index and enters its id. Only 0 is refused as an id, so the negative
// ids that Writer::BoxedEnum hands out are accepted.
std::uint32_t Reader::AddObject(Object object) {
    if (object.id == 0) m_in.Fail("an object with id 0");
    if (m_graph.m_objects.size() >= kMaxObjects) m_in.Fail("too many objects");
    const auto index = std::uint32_t(m_graph.m_objects.size());
    if (!m_graph.m_index.emplace(object.id, index).second)
        m_in.Fail("object id " + Number(object.id) + " is defined twice");
    m_graph.m_objects.push_back(std::move(object));
    return index;
}

// An object with no slots is complete already and gets no frame. Otherwise 64 frames may be open
// and the 65th fails. A parent counts even when this object fills its last slot, because ReadBody
// has not popped it yet.
void Reader::PushFrame(std::uint32_t object, std::int64_t slots) {
    if (slots == 0) return;
    if (m_stack.size() >= std::size_t(kMaxDepth)) m_in.Fail("objects nested too deeply");
    m_stack.push_back({object, slots});
}

void Reader::CheckReferences() {
    for (std::int32_t id : m_references)
        if (m_graph.Find(id) == nullptr)
            throw FormatError("a reference to object " + Number(id) +
                              ", which the file does not hold");
    if (m_graph.Find(m_graph.m_rootId) == nullptr)
        throw FormatError("the root object " + Number(m_graph.m_rootId) + " is missing");
}

}  // namespace nrbf
