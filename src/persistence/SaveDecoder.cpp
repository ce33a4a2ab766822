/*
 * Turns the bytes of a save file into the game's own record, or throws FormatError when the
 * content does not fit. Decode has the stream read into a graph of objects, picks the record type
 * by the root's class name, and ReadMembers then walks that type's members. ClassView matches a
 * class object to its schema before a value is taken from it, and ReadMember chooses the
 * conversion by the C++ type of the field, coming back to ReadMembers for nested records. One
 * decoder serves one file: its budget, its notes and its maps of pets and furniture entries are
 * shared by the whole walk.
 */
#include "persistence/SaveDecoder.h"

#include <array>
#include <bit>
#include <type_traits>

#include "persistence/SaveMembers.h"
#include "persistence/SaveSchema.h"
#include "persistence/SaveTrailer.h"
#include "persistence/nrbf/FormatError.h"
#include "persistence/nrbf/Reader.h"

using nrbf::BinaryType;
using nrbf::ClassSchema;
using nrbf::FormatError;
using nrbf::MemberSchema;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

namespace {

// What the decoded records may take: a small multiple of the file, plus room for one store.
constexpr std::size_t kBudgetPerByte = 64;
// The base lets a very small file still hold a full settings store: a stream of 200 bytes may take
// 200 * 64 + 65536 = 78336 bytes.
constexpr std::size_t kBudgetBase = 64 * 1024;

// The only way a check in this code refuses a file. It never returns, so the code after a failed
// check may rely on the condition; Decode lets the exception through and no half-filled record
// reaches the caller.
[[noreturn]] void Fail(const std::string& reason) {
    throw FormatError(reason);
}

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string(...) in
// optimised builds.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    return quoted;
}

// The kinds other than Class and String that the decoder handles are forms of array, so the
// default names them all alike.
const char* ObjectKindName(Object::Kind kind) {
    switch (kind) {
        case Object::Kind::Class:
            return "a class object";
        case Object::Kind::String:
            return "a string";
        default:
            return "an array";
    }
}

// Words for error messages only. A class object is named with its class, as in: an object of class
// "PetData". The lookup is checked for null here, so that building a message cannot itself fail on
// a bad reference.
std::string Describe(const nrbf::Graph& graph, const Value& value) {
    switch (value.kind) {
        case Value::Kind::Null:
            return "a null";
        case Value::Kind::Primitive:
            return std::string("a ") + nrbf::PrimitiveName(value.primitive);
        case Value::Kind::Reference: {
            const Object* object = graph.Find(value.id);
            if (object == nullptr) return "a reference to a missing object";
            if (object->kind == Object::Kind::Class)
                return "an object of class " + Quote(graph.Layout(*object).name);
            return ObjectKindName(object->kind);
        }
    }
    return "a value";
}

// Whether a declared member type fits what the game's class declares (Object fits anything:
// the value itself is checked then).
bool DeclaredTypeFits(const nrbf::MemberType& declared, const MemberSchema& expected) {
    if (declared.binaryType == BinaryType::Object) return true;
    if (declared.binaryType != expected.type) return false;
    switch (expected.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return declared.primitive == expected.primitive;
        case BinaryType::Class:
            return declared.className == expected.className;
        default:
            return true;
    }
}

// Kind 3 carries a lower bound of its own and passes only when that is 0, so that element i of an
// accepted array is always slot i of the record.
bool IsSingleDimension(const Object& array) {
    return array.rank == 1 &&
           (array.arrayKind == 0 || (array.arrayKind == 3 && array.lowerBound == 0));
}

// Puts an element together from its bytes, lowest first, whatever the byte order of the machine:
// the bytes 2C 01 00 00 with size 4 give 0x2C + (0x01 << 8) = 300. The result is not
// sign-extended, which is left to the caller. The index must be below the array's length, as
// nothing is checked here.
std::uint64_t RawValue(const Object& array, std::size_t index, int size) {
    std::uint64_t value = 0;
    for (int b = 0; b < size; ++b)
        value |= std::uint64_t(std::uint8_t(array.raw[index * std::size_t(size) + std::size_t(b)]))
                 << (8 * b);
    return value;
}

// What a copy of a furniture entry takes.
std::size_t DeepSize(const ImprovableItemsData::Item& item) {
    // Counts the texts and states an entry owns as well as the entry itself, because copying it
    // into the list duplicates them too.
    std::size_t size = sizeof(item) + item.soName.size() +
                       item.states.size() * sizeof(ImprovableItemsData::ItemStates);
    for (const std::string& id : item.ids)
        size += sizeof(std::string) + id.size();
    return size;
}

// A record for the reader to fill: the settings store with every slot empty, so that only the
// file's slots are in it.
template <typename Record>
std::shared_ptr<Record> NewRecord() {
    if constexpr (std::is_same_v<Record, Prefs>)
        return std::make_shared<Prefs>(Prefs::Empty{});
    else
        return std::make_shared<Record>();
}

}  // namespace

const char* SaveKindClassName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Game:
            return "GameSaveData";
        case SaveKind::PlayMachine:
            return "PlayMachineData";
        case SaveKind::Items:
            return "ImprovableItemsData";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so that the
    // compiler can warn when a new kind is not handled.
    return "";
}

// A class object checked against the game's class: its name, its members (by name, each once,
// in any order) and their declared types.
class SaveDecoder::ClassView {
public:
    // Equal member counts plus each schema member found exactly once mean that the file's class
    // has no member the game does not know. The checks run before m_index is used, and m_index
    // maps a member's place in the schema to its place in the file, so the file's order does not
    // matter. The schema may have at most 32 members, the size of m_index.
    ClassView(const nrbf::Graph& graph, const Object& object, const ClassSchema& schema)
        : m_graph(graph), m_object(object), m_schema(schema) {
        if (object.kind != Object::Kind::Class)
            Fail("expected an object of class " + Quote(schema.Name()) + ", found " +
                 ObjectKindName(object.kind));
        const nrbf::ClassLayout& layout = graph.Layout(object);
        if (layout.name != schema.Name())
            Fail("expected an object of class " + Quote(schema.Name()) + ", found class " +
                 Quote(layout.name));
        if (layout.memberNames.size() != schema.Members().size())
            Fail("class " + Quote(schema.Name()) + " has " +
                 std::to_string(layout.memberNames.size()) + " members, expected " +
                 std::to_string(schema.Members().size()));
        for (std::size_t i = 0; i < schema.Members().size(); ++i)
            m_index[i] = FindMember(layout, i);
    }

    // The value sits in the low 32 bits; going through the unsigned type keeps the sign, so
    // 0xFFFFFFFF becomes -1.
    std::int32_t Int32(std::string_view member) const {
        return std::int32_t(std::uint32_t(Primitive(member, PrimitiveType::Int32).bits));
    }
    // The bits are taken as they are, not converted as a number, so the exact double that was
    // written comes back.
    double Double(std::string_view member) const {
        return std::bit_cast<double>(Primitive(member, PrimitiveType::Double).bits);
    }
    bool Bool(std::string_view member) const {
        return Primitive(member, PrimitiveType::Boolean).bits != 0;
    }
    // The value of the member of this name (the constructor has checked that it is there).
    const Value& Member(std::string_view member) const {
        for (std::size_t i = 0; i < m_schema.Members().size(); ++i)
            if (m_schema.Members()[i].name == member) return m_object.values[m_index[i]];
        // Reached only when the caller asks for a name that is not in the schema, which is a
        // mismatch in the program and not in the file.
        Fail("class " + Quote(m_schema.Name()) + " has no member " + std::string(member));
    }
    std::string Name(std::string_view member) const {
        return "member " + std::string(member) + " of " + std::string(m_schema.Name());
    }

private:
    std::size_t FindMember(const nrbf::ClassLayout& layout, std::size_t index) const {
        const MemberSchema& expected = m_schema.Members()[index];
        const std::string_view member = expected.name;
        // The number of members stands for "not found yet", since no valid index can equal it. The
        // loop goes on after a match so that a second member of the same name is noticed.
        std::size_t found = layout.memberNames.size();
        for (std::size_t j = 0; j < layout.memberNames.size(); ++j) {
            if (layout.memberNames[j] != expected.name) continue;
            if (found != layout.memberNames.size())
                Fail("class " + Quote(m_schema.Name()) + " names " + Name(member) + " twice");
            found = j;
        }
        if (found == layout.memberNames.size())
            Fail("class " + Quote(m_schema.Name()) + " lacks its " + Name(member));
        // Some class records carry no member types; for those, the check of the value itself in
        // Primitive, Resolve or the array readers is the one that counts.
        if (layout.hasTypes && !DeclaredTypeFits(layout.memberTypes[found], expected))
            Fail("the " + Name(member) + " is declared with the wrong type");
        return found;
    }

    // Checks the value actually stored, and so also covers members declared as Object or without a
    // type. The type must match exactly: an integer of another width is refused, not converted.
    const Value& Primitive(std::string_view member, PrimitiveType type) const {
        const Value& value = Member(member);
        if (value.kind != Value::Kind::Primitive || value.primitive != type)
            Fail("the " + Name(member) + " holds " + Describe(m_graph, value) + ", expected a " +
                 nrbf::PrimitiveName(type));
        return value;
    }

    // The view only refers to these three, so it must not outlive the graph or the object it was
    // made for. It is used as a local of the function that reads the object.
    const nrbf::Graph& m_graph;
    const Object& m_object;
    const ClassSchema& m_schema;
    std::array<std::size_t, 32> m_index{};
};

SaveDecoder::Result SaveDecoder::Decode(std::span<const std::uint8_t> bytes) {
    const std::span<const std::uint8_t> stream = SaveTrailer::Stream(bytes);
    nrbf::Graph graph = nrbf::Reader::Read(stream);
    // The decoder works on this graph, so the graph has to stay alive until the record is
    // complete. The budget is reckoned from the stream alone, without the trailer.
    SaveDecoder decoder(graph, stream.size() * kBudgetPerByte + kBudgetBase);
    const Object& root = *graph.Find(graph.RootId());
    if (root.kind != Object::Kind::Class)
        Fail(std::string("the root object is ") + ObjectKindName(root.kind));
    const std::string_view name = graph.Layout(root).name;
    Result result;
    if (name == save::Members<GameSaveData>::className) {
        result.kind = SaveKind::Game;
        result.game = std::make_shared<GameSaveData>();
        decoder.ReadMembers(root, *result.game);
        // A null player member leaves the pointer empty without an error in ReadMember, so its
        // presence has to be checked here, once the members are read.
        if (!result.game->playerData) Fail("the game save holds no player record");
    } else if (name == save::Members<PlayMachineData>::className) {
        result.kind = SaveKind::PlayMachine;
        result.playMachine = std::make_shared<PlayMachineData>();
        decoder.ReadMembers(root, *result.playMachine);
    } else if (name == save::Members<ImprovableItemsData>::className) {
        result.kind = SaveKind::Items;
        result.items = std::make_shared<ImprovableItemsData>();
        decoder.ReadMembers(root, *result.items);
    } else {
        Fail("the root object is of class " + Quote(name) + ", which no save file holds");
    }
    result.notes = std::move(decoder.m_notes);
    return result;
}

// The record is charged only after ClassView has accepted the object. Check comes last because it
// compares fields with one another, such as the lengths of two lists, and needs them all filled.
template <typename Record>
void SaveDecoder::ReadMembers(const Object& object, Record& record) {
    const ClassSchema& schema = save::SchemaOf<Record>();
    ClassView view(m_graph, object, schema);
    Charge(sizeof(Record));
    // Pairs the fields with the schema's names by position: ForEachMember must visit the fields in
    // the same order as SchemaOf lists them, or a value would be read under another member's name.
    std::size_t index = 0;
    save::ForEachMember<Record>([&](const auto& member) {
        ReadMember(view, schema.Members()[index++].name, record.*member.field);
    });
    Check(record);
}

// The branch is chosen at compile time from the field's type. A field of a new type needs a branch
// of its own before the last one, which takes only shared pointers to records and otherwise does
// not compile.
template <typename T>
void SaveDecoder::ReadMember(const ClassView& view, std::string_view name, T& value) {
    const std::string what = view.Name(name);
    if constexpr (std::is_same_v<T, std::int32_t>) {
        value = view.Int32(name);
    } else if constexpr (std::is_same_v<T, double>) {
        value = view.Double(name);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = view.Bool(name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadText(view.Member(name), what);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        value = ReadTexts(view.Member(name), what);
    } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
        for (std::int64_t number : ReadIntegers(view.Member(name), what, PrimitiveType::Int32))
            value.push_back(std::int32_t(number));
    } else if constexpr (std::is_same_v<T, Prefs::Slots<std::optional<std::string>>>) {
        ReadSlots(view.Member(name), what, value);
    } else if constexpr (std::is_same_v<T, Prefs::Slots<std::int32_t>> ||
                         std::is_same_v<T, Prefs::Slots<bool>>) {
        constexpr PrimitiveType type =
            std::is_same_v<T, Prefs::Slots<bool>> ? PrimitiveType::Boolean : PrimitiveType::Int32;
        std::vector<std::int64_t> numbers = ReadIntegers(view.Member(name), what, type);
        // ReadIntegers gives an empty list for an absent array, so absent slots are refused here
        // as well (0 is not 100), while a plain list of integers accepts them as empty.
        if (numbers.size() != Prefs::kSlots)
            Fail("the " + what + " has " + std::to_string(numbers.size()) + " slots, expected 100");
        for (std::size_t i = 0; i < Prefs::kSlots; ++i)
            value[i] = static_cast<typename T::value_type>(numbers[i]);
    } else if constexpr (std::is_same_v<T, std::vector<std::shared_ptr<PetData>>>) {
        // .NET writes a pet array with empty slots as readily as a full one: an empty slot
        // holds no pet, so it is dropped and the rest of the save kept.
        std::size_t nulls = 0;
        // ForEachElement passes only non-null slots to ReadPet, which relies on that, and counts
        // the empty ones. With the slots pet, null, null, pet the list gets two pets and the note
        // speaks of 2 empty slots.
        ForEachElement(
            view.Member(name), what, save::Members<PetData>::className,
            [&](const Value& pet) { value.push_back(ReadPet(pet)); }, &nulls);
        NoteDropped(nulls, what);
    } else if constexpr (std::is_same_v<T, std::vector<Item>>) {
        std::size_t nulls = 0;
        ForEachElement(
            view.Member(name), what, save::Members<Item>::className,
            [&](const Value& item) {
                // Each slot is a copy of its entry, however often the file refers to one
                // entry: the copy is charged whole, so that a small file cannot fan out.
                if (std::shared_ptr<Item> entry = ReadItem(item)) {
                    Charge(DeepSize(*entry));
                    value.push_back(*entry);
                }
            },
            &nulls);
        NoteDropped(nulls, what);
    } else if constexpr (std::is_same_v<T, std::vector<ImprovableItemsData::ItemStates>>) {
        value = ReadStates(view.Member(name));
    } else {
        // A record of its own, referred to by the member; a null member leaves it absent.
        static_assert(std::is_same_v<T, std::shared_ptr<typename T::element_type>>);
        // No map is kept for these records, so an object referred to by two such members is read,
        // and charged, once for each.
        if (const Object* object = Resolve(view.Member(name), what)) {
            value = NewRecord<typename T::element_type>();
            ReadMembers(*object, *value);
        }
    }
}

// One object of the file becomes one PetData: when two slots refer to the same id, both hold the
// same pointer, as the references did in the file. The value must not be null, because the object
// is used without a test.
std::shared_ptr<PetData> SaveDecoder::ReadPet(const Value& value) {
    const Object* object = Resolve(value, "a pet");
    if (auto known = m_pets.find(object->id); known != m_pets.end()) return known->second;
    auto pet = std::make_shared<PetData>();
    ReadMembers(*object, *pet);
    m_pets.emplace(object->id, pet);
    return pet;
}

// The map only saves reading an entry again; unlike pets, the caller copies the entry into each
// slot, so the slots do not share it. The value must not be null here either.
std::shared_ptr<SaveDecoder::Item> SaveDecoder::ReadItem(const Value& value) {
    const Object* object = Resolve(value, "a furniture entry");
    if (auto known = m_items.find(object->id); known != m_items.end()) return known->second;
    auto item = std::make_shared<Item>();
    ReadMembers(*object, *item);
    m_items.emplace(object->id, item);
    return item;
}

// Names and counts are two parallel lists joined by index, so a difference in length would leave a
// name without a count or a count without a name.
void SaveDecoder::Check(const PlayerData& data) {
    if (data.inventoryFoodKeys.size() != data.inventoryFoodValues.size())
        Fail("the food stock has " + std::to_string(data.inventoryFoodKeys.size()) + " names and " +
             std::to_string(data.inventoryFoodValues.size()) + " counts");
}

void SaveDecoder::Check(const Prefs& prefs) {
    std::string reason;
    if (!prefs.IsWellFormed(reason)) Fail(reason);
}

// The state at index i belongs to the style id at index i, so the two lists must be equally long.
void SaveDecoder::Check(const Item& item) {
    if (item.ids.size() != item.states.size())
        Fail("the furniture entry " + Quote(item.soName) + " has " +
             std::to_string(item.ids.size()) + " style ids and " +
             std::to_string(item.states.size()) + " states");
}

// Null is an answer here and not an error: the callers decide whether it means empty, absent or
// broken. A primitive where an object belongs is refused.
const Object* SaveDecoder::Resolve(const Value& value, std::string_view what) {
    if (value.kind == Value::Kind::Null) return nullptr;
    if (value.kind != Value::Kind::Reference)
        Fail(std::string(what) + " holds " + Describe(m_graph, value) + ", expected an object");
    // The reader has checked that every reference names an object of the file.
    return m_graph.Find(value.id);
}

std::string SaveDecoder::ReadText(const Value& value, std::string_view what) {
    const Object* object = Resolve(value, what);
    if (object == nullptr) return {};  // an absent text reads as an empty one
    if (object->kind != Object::Kind::String)
        Fail("the " + std::string(what) + " holds " + Describe(m_graph, value) +
             ", expected a string");
    // Charged before the copy is made. The copy is needed because the object's text is only a view
    // of characters held elsewhere, while the record outlives the graph.
    Charge(sizeof(std::string) + object->text.size());
    return std::string(object->text);
}

// Calls slot once per position, with a null pointer for an empty one. A single value can stand for
// a run of nulls, so array.values may be shorter than the array: a text, a run of 3 nulls and a
// text are three values but five calls. Callers that count positions depend on this expansion.
std::int32_t SaveDecoder::ForEachString(const Object& array, std::string_view what,
                                        const std::function<void(const std::string_view*)>& slot) {
    const bool stringArray = array.kind == Object::Kind::StringArray ||
                             array.kind == Object::Kind::ObjectArray ||
                             (array.kind == Object::Kind::BinaryArray && IsSingleDimension(array) &&
                              (array.elementType.binaryType == BinaryType::String ||
                               array.elementType.binaryType == BinaryType::Object));
    if (!stringArray) Fail("the " + std::string(what) + " is not an array of strings");
    for (const Value& value : array.values) {
        if (value.kind == Value::Kind::Null) {
            for (std::int32_t i = 0; i < value.nullCount; ++i)
                slot(nullptr);
            continue;
        }
        const Object* text =
            value.kind == Value::Kind::Reference ? m_graph.Find(value.id) : nullptr;
        if (text == nullptr || text->kind != Object::Kind::String)
            Fail("the " + std::string(what) + " holds " + Describe(m_graph, value) +
                 ", expected a string");
        slot(&text->text);
    }
    return array.length;
}

std::vector<std::string> SaveDecoder::ReadTexts(const Value& value, std::string_view what) {
    std::vector<std::string> texts;
    const Object* array = Resolve(value, what);
    if (array == nullptr) return texts;  // an absent array reads as an empty one
    // The length is only a number in the file, so it is charged before reserve: a file of 200
    // bytes that claims a million texts is over its 78336 bytes at once and fails before the
    // memory is asked for. The characters are charged one text at a time below.
    Charge(std::size_t(array->length) * sizeof(std::string));
    texts.reserve(std::size_t(array->length));
    ForEachString(*array, what, [&](const std::string_view* text) {
        if (text != nullptr) Charge(text->size());
        texts.emplace_back(text != nullptr ? *text : std::string_view());
    });
    return texts;
}

void SaveDecoder::ReadSlots(const Value& value, std::string_view what,
                            Prefs::Slots<std::optional<std::string>>& slots) {
    const Object* array = Resolve(value, what);
    // Unlike a list of texts, the settings slots have to be there and number exactly 100; checking
    // the length first also keeps the index below within the array.
    if (array == nullptr) Fail("the " + std::string(what) + " is absent");
    if (array->length != std::int32_t(Prefs::kSlots))
        Fail("the " + std::string(what) + " has " + std::to_string(array->length) +
             " slots, expected 100");
    std::size_t i = 0;
    ForEachString(*array, what, [&](const std::string_view* text) {
        // An empty slot stays without a value, which differs from a slot holding an empty text.
        // The index moves on in both cases, so the later texts keep their places.
        if (text != nullptr) {
            Charge(text->size());
            slots[i] = std::string(*text);
        }
        ++i;
    });
}

// Accepts both records that can hold a one-dimensional array of primitives. The element type must
// be the one asked for, and 64-bit results let integers and booleans share one return type.
std::vector<std::int64_t> SaveDecoder::ReadIntegers(const Value& value, std::string_view what,
                                                    PrimitiveType type) {
    std::vector<std::int64_t> values;
    const Object* array = Resolve(value, what);
    if (array == nullptr) return values;
    const bool primitiveArray =
        (array->kind == Object::Kind::PrimitiveArray ||
         (array->kind == Object::Kind::BinaryArray && IsSingleDimension(*array))) &&
        array->elementType.binaryType == BinaryType::Primitive;
    if (!primitiveArray || array->elementType.primitive != type)
        Fail("the " + std::string(what) + " is not an array of " + nrbf::PrimitiveName(type));
    const int size = nrbf::PrimitiveSize(type);
    // Charged at 8 bytes an element, though a boolean takes 1 byte in the file and an integer 4;
    // the 64 bytes allowed per byte of file leave room for that.
    Charge(std::size_t(array->length) * sizeof(std::int64_t));
    values.reserve(std::size_t(array->length));
    for (std::size_t i = 0; i < std::size_t(array->length); ++i) {
        std::uint64_t bits = RawValue(*array, i, size);
        // Any non-zero byte counts as true and becomes 1. An integer passes through 32 bits so
        // that its sign survives the widening: 0xFFFFFFFE gives -2.
        values.push_back(type == PrimitiveType::Boolean ? std::int64_t(bits != 0)
                                                        : std::int32_t(std::uint32_t(bits)));
    }
    return values;
}

// The nulls argument sets the rule for empty slots: with a counter they are skipped and added to
// it, and with a null pointer the first one fails the file. The callback therefore never sees a
// null value.
void SaveDecoder::ForEachElement(const Value& value, std::string_view what,
                                 std::string_view elementClass,
                                 const std::function<void(const Value&)>& element,
                                 std::size_t* nulls) {
    const Object* array = Resolve(value, what);
    if (array == nullptr) return;  // an absent array reads as an empty one
    if (array->kind != Object::Kind::BinaryArray || !IsSingleDimension(*array) ||
        array->elementType.binaryType != BinaryType::Class ||
        array->elementType.className != elementClass)
        Fail("the " + std::string(what) + " is not an array of " + Quote(elementClass));
    for (const Value& slot : array->values) {
        if (slot.kind != Value::Kind::Null) {
            element(slot);
        } else if (nulls != nullptr) {
            *nulls += std::size_t(slot.nullCount);
        } else {
            Fail("the " + std::string(what) + " holds a null " + Quote(elementClass));
        }
    }
}

// A note does not stop the load; it leaves with the result through Result::notes, so that the
// caller can learn what was left out.
void SaveDecoder::NoteDropped(std::size_t nulls, std::string_view what) {
    if (nulls == 0) return;
    m_notes.push_back("the " + std::string(what) + " holds " + std::to_string(nulls) +
                      (nulls == 1 ? " empty slot" : " empty slots") + ", dropped");
}

std::vector<ImprovableItemsData::ItemStates> SaveDecoder::ReadStates(const Value& value) {
    const std::string_view what = "states of a furniture entry";
    std::vector<ImprovableItemsData::ItemStates> states;
    const Object* array = Resolve(value, what);
    if (array == nullptr) return states;
    auto add = [&](std::int64_t state) {
        // A state outside the enumeration spoils one style, not the room: it is kept as read,
        // and the items controller reads it as Locked and logs it.
        states.push_back(ImprovableItemsData::ItemStates(state));
    };
    // Pays for the list returned. The integer form below is charged again inside ReadIntegers, for
    // the temporary list it builds.
    Charge(std::size_t(array->length) * sizeof(ImprovableItemsData::ItemStates));
    if (array->elementType.binaryType == BinaryType::Primitive ||
        array->kind == Object::Kind::PrimitiveArray) {
        for (std::int64_t state : ReadIntegers(value, what, PrimitiveType::Int32))
            add(state);
        return states;
    }
    // No counter is passed, so a null state fails the file: dropping one would shift the later
    // states onto the wrong style ids.
    ForEachElement(value, what, SaveSchema::ItemStates().Name(),
                   [&](const Value& state) { add(ReadState(state)); });
    return states;
}

// A state comes either as a bare Int32 or as an enumeration object, whose number is in the member
// "value__", the field .NET gives every enumeration. Both forms of the same state give the same
// number. A null must not be passed, since the resolved object is used directly.
std::int32_t SaveDecoder::ReadState(const Value& value) {
    if (value.kind == Value::Kind::Primitive) {
        if (value.primitive != PrimitiveType::Int32)
            Fail("a furniture style state of type " +
                 std::string(nrbf::PrimitiveName(value.primitive)));
        return std::int32_t(std::uint32_t(value.bits));
    }
    ClassView view(m_graph, *Resolve(value, "a furniture style state"), SaveSchema::ItemStates());
    return view.Int32("value__");
}

// The total only grows: temporary lists are not given back when they are freed, so the budget
// bounds the sum of what was charged and not the peak. Callers charge before they allocate where
// the size comes from the file. The message rounds down, so a budget of 78336 bytes is reported as
// 76 KiB.
void SaveDecoder::Charge(std::size_t bytes) {
    m_spent += bytes;
    if (m_spent > m_budget)
        Fail("the file's objects would take more than " + std::to_string(m_budget / 1024) + " KiB");
}
