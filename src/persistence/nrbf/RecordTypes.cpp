/*
 * Answers what the parser needs to know about primitive type numbers. Reader checks a raw byte
 * with IsValuePrimitive before casting it, then lets PrimitiveSize choose between a fixed-width
 * read and the separate handling of Char and Decimal.
 */
#include "persistence/nrbf/RecordTypes.h"

namespace nrbf {

// Zero is an ordinary answer here, not an error: Reader::ReadPrimitive takes it to mean Char or
// else Decimal. A fixed-size type left out of this switch would be read there as text.
int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

bool IsValuePrimitive(std::uint8_t type) {
    // 4 is unused; 17 (Null) and 18 (String) never describe a value of their own.
    return type >= 1 && type <= 16 && type != 4;
}

// Returns string literals, so the caller never frees them. None and numbers without an enumerator
// give "none".
const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        default:
            return "none";
    }
}

}  // namespace nrbf
