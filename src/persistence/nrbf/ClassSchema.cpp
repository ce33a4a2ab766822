/*
 * Encodes a class layout into bytes once, at construction, so that Writer::ClassRecord can copy
 * them whole after the object id.
 */
#include "persistence/nrbf/ClassSchema.h"

#include "persistence/nrbf/ByteWriter.h"

namespace nrbf {

ClassSchema::ClassSchema(std::string_view name, std::vector<MemberSchema> members)
    : m_name(name), m_members(std::move(members)) {
    ByteWriter out;
    out.String(name);
    out.I32(std::int32_t(m_members.size()));
    for (const MemberSchema& member : m_members)
        out.String(member.name);
    for (const MemberSchema& member : m_members)
        out.U8(std::uint8_t(member.type));
    // Extra type information follows all the type bytes, as Reader::ReadMemberTypes expects: a
    // Primitive and a Class member give 0, 4, then the primitive's number, the class name and the
    // library id.
    for (const MemberSchema& member : m_members) {
        if (member.type == BinaryType::Primitive || member.type == BinaryType::PrimitiveArray) {
            out.U8(std::uint8_t(member.primitive));
        } else if (member.type == BinaryType::Class) {
            out.String(member.className);
            out.I32(kLibraryId);
        } else if (member.type == BinaryType::SystemClass) {
            out.String(member.className);
        }
    }
    out.I32(kLibraryId);
    m_encoded.assign(out.Bytes().begin(), out.Bytes().end());
}

}  // namespace nrbf
