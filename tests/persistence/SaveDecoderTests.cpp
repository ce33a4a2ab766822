// The reader against hand-made streams: every encoding the format allows for the game's
// records, and files broken in the ways a damaged or hostile file can be.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StreamBuilder.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/nrbf/FormatError.h"
#include "support/SaveFixtures.h"

namespace {

using State = ImprovableItemsData::ItemStates;
// The order is the one PlayMachineInfo writes: index 1 is the double, the other four are Int32.
// Any list of types or values written after it has to follow the same order.
const char* kPlayMachineMembers[] = {
    "<BateriesAmount>k__BackingField", "<LastRecievedBateryTimestamp>k__BackingField",
    "<Runner_GamesPlayed>k__BackingField", "<Runner_ScoresEarned>k__BackingField",
    "<Runner_MaxScore>k__BackingField"};

// Writes only the middle of a class record: object id 1, the class name and the five member names.
// The caller has already written the record type byte, and must go on with the member types and
// the library id where that record kind has them, then the five values.
StreamBuilder& PlayMachineInfo(StreamBuilder& s) {
    return s.ClassInfo(1, "PlayMachineData",
                       {kPlayMachineMembers[0], kPlayMachineMembers[1], kPlayMachineMembers[2],
                        kPlayMachineMembers[3], kPlayMachineMembers[4]});
}

// The play-machine record {7, 1735000000.5, 2, 30, 0} in each of the four class records.
std::vector<std::uint8_t> PlayMachine(std::uint8_t recordType, bool libraryBetweenMembers = false) {
    StreamBuilder s;
    s.Header().Library();
    PlayMachineInfo(s.U8(recordType));
    // Records 4 and 5 declare the types of their members up front; 2 and 3 do not, which changes
    // how the values below must be written.
    const bool typed = recordType == 4 || recordType == 5;
    // First a kind for each of the five members (0, a primitive), then the primitive type of each:
    // 8 is Int32 and 6 is Double, so the second member is the double.
    if (typed) s.U8(0).U8(0).U8(0).U8(0).U8(0).U8(8).U8(6).U8(8).U8(8).U8(8);
    // Only 3 and 5 name a library; 2 and 4 are the system-class forms, and an id written here
    // would be read as the start of the member values.
    if (recordType == 3 || recordType == 5) s.I32(2);
    if (typed) {
        // With the types declared, the values stand as bare bytes, with nothing between them to
        // say what they are.
        s.I32(7).F64(1735000000.5).I32(2).I32(30).I32(0);
    } else {
        // Without declared types each value is a record of its own that carries its primitive
        // type.
        s.TypedInt32(7);
        // A library record may come before a member's value. The reader has to take it in without
        // counting it as one of the five members, or the double would be missed.
        if (libraryBetweenMembers) s.Library(3, "Another");
        s.TypedDouble(1735000000.5).TypedInt32(2).TypedInt32(30).TypedInt32(0);
    }
    return s.End().bytes;
}

// The room {Lamp: [a Placed, b InBox]} as the .NET writer lays it out.
std::vector<std::uint8_t> RoomAsDotNet() {
    // This variant comes from the game's own encoder, so the hand-made streams below are held to
    // the same result as a real save.
    ImprovableItemsData room;
    room.improvableItems.push_back(
        ImprovableItemsData::Item{"Lamp", {"a", "b"}, {State::Placed, State::InBox}});
    SaveEncoder encoder;
    auto bytes = encoder.Encode(room);
    return {bytes.begin(), bytes.end()};
}

// Writes the root object as far as its library id and stops before the value of its one member.
// The caller supplies that value next, as Ref(3) or as the array itself. The first 2 is the
// library of the member's type, the second that of the root class.
StreamBuilder& RoomRoot(StreamBuilder& s) {
    return s.U8(5)
        .ClassInfo(1, "ImprovableItemsData", {"improvableItems"})
        .U8(4)
        .Str("ImprovableItemsData+Item[]")
        .I32(2)
        .I32(2);
}

// A general array record: one dimension, one element, of a class from library 2. It ends before
// the element, so the caller must write exactly one, either a reference or the object inline.
StreamBuilder& ItemArray(StreamBuilder& s, std::int32_t id) {
    return s.U8(7).I32(id).U8(0).I32(1).I32(1).U8(4).Str("ImprovableItemsData+Item").I32(2);
}

// Untyped classes, an object array of strings, the states as a plain Int32 array.
std::vector<std::uint8_t> RoomUntypedWithPlainStates() {
    StreamBuilder s;
    s.Header().Library();
    // The root refers to object 3 before it is defined; the array, the item and the item's two
    // arrays then follow one another at the top level, each joined to its user by id.
    RoomRoot(s).Ref(3);
    ItemArray(s, 3).Ref(4);
    // Record 3 gives no member types, so the reader learns what soName, ids and states are only
    // from the records that follow: a string and two references.
    s.U8(3).ClassInfo(4, "ImprovableItemsData+Item", {"soName", "ids", "states"}).I32(2);
    s.String(5, "Lamp").Ref(6).Ref(7);
    // Record 16 is an array of objects of any type; here both elements happen to be strings.
    s.U8(16).I32(6).I32(2).String(8, "a").String(9, "b");
    // A primitive array with id 7, length 2 and element type 8 (Int32). Its values 3 and 1 are
    // Placed and InBox, without any enum class around them.
    s.U8(15).I32(7).I32(2).U8(8).I32(3).I32(1);
    return s.End().bytes;
}

// Objects inline where they are used, strings referred to before they are defined, a library
// record between members, the states as a binary array of Int32.
std::vector<std::uint8_t> RoomInlineWithForwardReferences() {
    StreamBuilder s;
    s.Header().Library();
    // No reference follows the root here: the item array is written in place as the member's
    // value, and the item in place as the array's element.
    RoomRoot(s);
    ItemArray(s, 3);
    s.U8(5).ClassInfo(4, "ImprovableItemsData+Item", {"soName", "ids", "states"});
    // The member types are string, string array and class. Only the class needs more said about
    // it, its name and library 2; the last 2 is the library of the item itself.
    s.U8(1).U8(6).U8(4).Str("ImprovableItemsData+ItemStates[]").I32(2).I32(2);
    // The name is object 20, which is defined only after the whole root has been written, so the
    // reader cannot resolve it while it reads the item.
    s.Ref(20).Library(3, "Between members");
    s.U8(17).I32(6).I32(2).String(8, "a").Ref(9);
    // The general array record, this time with primitive elements: after the length 2 come 0 for a
    // primitive, 8 for Int32, and the states 3 and 1.
    s.U8(7).I32(7).U8(0).I32(1).I32(2).U8(0).U8(8).I32(3).I32(1);
    // The two strings owed to the references above. They stand at the top level, after the object
    // that uses them.
    s.String(20, "Lamp").String(9, "b");
    return s.End().bytes;
}

// A system-class record, a string array with offsets (from 0), boxed enums without member
// types, the second reusing the first one's layout.
std::vector<std::uint8_t> RoomSystemClassAndUntypedBoxes() {
    StreamBuilder s;
    s.Header().Library();
    RoomRoot(s).Ref(3);
    ItemArray(s, 3).Ref(4);
    // Record 4 has no library id after its types. The members are also in another order, states
    // first, so the types and the values below follow that order.
    s.U8(4).ClassInfo(4, "ImprovableItemsData+Item", {"states", "soName", "ids"});
    s.U8(4).U8(1).U8(6).Str("ImprovableItemsData+ItemStates[]").I32(2);
    s.Ref(7).String(5, "Lamp").Ref(6);
    // Array kind 3 has a lower bound for its dimension, written after the length: rank 1, length
    // 2, bound 0. The element type 1 is a string.
    s.U8(7).I32(6).U8(3).I32(1).I32(2).I32(0).U8(1).String(8, "a").String(9, "b");
    s.U8(7).I32(7).U8(0).I32(1).I32(2).U8(4).Str("ImprovableItemsData+ItemStates").I32(2);
    // A boxed enum is an object with the single member value__. The first box spells out its
    // layout under id -10; ids of boxed values may be negative.
    s.U8(3).ClassInfo(-10, "ImprovableItemsData+ItemStates", {"value__"}).I32(2).TypedInt32(3);
    // Record 1 borrows the layout of object -10 and writes only its own id, -11, and its value.
    // That layout had no member types, so the value again carries its own.
    s.U8(1).I32(-11).I32(-10).TypedInt32(1);
    return s.End().bytes;
}

}  // namespace

TEST(SaveDecoder, ReadsThePlayMachineRecordInEveryClassRecordKind) {
    for (std::uint8_t type : {2, 3, 4, 5}) {
        SCOPED_TRACE("record type " + std::to_string(type));
        // Type 3 is also given a library record between its members; the other three are read
        // without one.
        SaveDecoder::Result result = SaveDecoder::Decode(PlayMachine(type, type == 3));
        ASSERT_EQ(result.kind, SaveKind::PlayMachine);
        EXPECT_EQ(result.playMachine->BateriesAmount, 7);
        EXPECT_EQ(result.playMachine->LastRecievedBateryTimestamp, 1735000000.5);
        EXPECT_EQ(result.playMachine->Runner_GamesPlayed, 2);
        EXPECT_EQ(result.playMachine->Runner_ScoresEarned, 30);
        EXPECT_EQ(result.playMachine->Runner_MaxScore, 0);
    }
}

// Members are matched by name: a writer that lays them out in another order (here reversed,
// each Int32 a value of its own) gives the same record.
TEST(SaveDecoder, ReadsMembersByNameInWhateverOrderTheStreamHasThem) {
    StreamBuilder s;
    s.Header().Library().U8(5).ClassInfo(
        1, "PlayMachineData",
        {kPlayMachineMembers[4], kPlayMachineMembers[3], kPlayMachineMembers[2],
         kPlayMachineMembers[1], kPlayMachineMembers[0]});
    // The types are turned round with the names, so the double is now fourth. A reader that went
    // by position would find it where it expects an Int32.
    s.U8(0).U8(0).U8(0).U8(0).U8(0).U8(8).U8(8).U8(8).U8(6).U8(8).I32(2);
    // Each Int32 differs from the others, so any two members swapped would show: the first value,
    // 5, belongs to Runner_MaxScore and the last, 1, to BateriesAmount.
    s.I32(5).I32(4).I32(3).F64(2.5).I32(1);
    SaveDecoder::Result result = SaveDecoder::Decode(s.End().bytes);
    ASSERT_EQ(result.kind, SaveKind::PlayMachine);
    EXPECT_EQ(result.playMachine->BateriesAmount, 1);
    EXPECT_EQ(result.playMachine->LastRecievedBateryTimestamp, 2.5);
    EXPECT_EQ(result.playMachine->Runner_GamesPlayed, 3);
    EXPECT_EQ(result.playMachine->Runner_ScoresEarned, 4);
    EXPECT_EQ(result.playMachine->Runner_MaxScore, 5);
}

TEST(SaveDecoder, ReadsTheRoomInEveryEncodingOfItsArraysStringsAndEnums) {
    const ImprovableItemsData::Item expected{"Lamp", {"a", "b"}, {State::Placed, State::InBox}};
    const std::pair<const char*, std::vector<std::uint8_t>> variants[] = {
        {"as .NET writes it", RoomAsDotNet()},
        {"untyped, plain Int32 states", RoomUntypedWithPlainStates()},
        {"inline, forward references", RoomInlineWithForwardReferences()},
        {"system class, untyped boxes", RoomSystemClassAndUntypedBoxes()},
    };
    // All four streams describe the same room, so one expected item serves for each of them.
    for (const auto& [name, bytes] : variants) {
        SCOPED_TRACE(name);
        SaveDecoder::Result result = SaveDecoder::Decode(bytes);
        ASSERT_EQ(result.kind, SaveKind::Items);
        ASSERT_EQ(result.items->improvableItems.size(), 1u);
        EXPECT_EQ(result.items->improvableItems[0], expected);
    }
}

// One style in a state the game does not know spoils that style, not the whole room: the
// state is kept as read, and the room reads it as Locked.
TEST(SaveDecoder, AnUnknownItemStateIsKeptForTheRoomToRepair) {
    auto bytes = RoomUntypedWithPlainStates();
    // The stream ends with two Int32 states and the one-byte end record, 4 + 4 + 1 = 9 bytes. This
    // is therefore the low byte of the first state, and it turns 3 into 9.
    bytes[bytes.size() - 9] = 9;  // the first state
    SaveDecoder::Result result = SaveDecoder::Decode(bytes);
    ASSERT_EQ(result.kind, SaveKind::Items);
    ASSERT_EQ(result.items->improvableItems.size(), 1u);
    EXPECT_EQ(result.items->improvableItems[0].states,
              (std::vector<State>{State(9), State::InBox}));
}

TEST(SaveDecoder, APetReferredToTwiceIsOneSharedRecord) {
    test::FakeGame game = test::MakeGame(1, 3);
    // Both map entries now point to the same pet, so the encoder meets one object under two ids.
    game.pets[42.0] = game.pets.begin()->second;
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(game);
    SaveEncoder encoder;
    SaveDecoder::Result result = SaveDecoder::Decode(encoder.Encode(save));
    const auto& pets = result.game->playerData->inventoryPets;
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[0], pets[1]);
    // The save was given no prefs, and the missing member must come back as null, not as an empty
    // table.
    EXPECT_EQ(result.game->prefs, nullptr);
}

namespace {

// The bytes are copied into a vector because the encoder that made them ends with this function.
std::vector<std::uint8_t> ValidGameSave() {
    test::FakeGame game = test::MakeGame(3, 11);
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(game);
    save.prefs = std::make_shared<Prefs>();
    SaveEncoder encoder;
    auto bytes = encoder.Encode(save);
    return {bytes.begin(), bytes.end()};
}

// Turns the outcome into text, so a test can compare it: the error's message, or "(decoded)" when
// the file was accepted. Only FormatError is caught; any other exception leaves the function and
// fails the test.
std::string ReasonOf(const std::vector<std::uint8_t>& bytes) {
    try {
        SaveDecoder::Decode(bytes);
    } catch (const nrbf::FormatError& error) {
        return error.what();
    }
    return "(decoded)";
}

// The play machine with one member's declared type replaced.
std::vector<std::uint8_t> PlayMachineWithGoldAsDouble() {
    StreamBuilder s;
    s.Header().Library();
    // BateriesAmount is both declared and written as a double, so the stream is well formed and
    // only the record's expected type is violated.
    PlayMachineInfo(s.U8(5)).U8(0).U8(0).U8(0).U8(0).U8(0).U8(6).U8(6).U8(8).U8(8).U8(8).I32(2);
    s.F64(7).F64(1).I32(2).I32(30).I32(0);
    return s.End().bytes;
}

// A room with one item, whose ids array comes from the callback. The callback must define object
// 6, or break the rule under test in doing so. `states` sets the length of the states array, so a
// case can make the two lengths agree or differ.
std::vector<std::uint8_t> RoomWithIds(const std::function<void(StreamBuilder&)>& ids,
                                      std::int32_t states = 0) {
    StreamBuilder s;
    s.Header().Library();
    RoomRoot(s).Ref(3);
    ItemArray(s, 3).Ref(4);
    s.U8(3).ClassInfo(4, "ImprovableItemsData+Item", {"soName", "ids", "states"}).I32(2);
    s.String(5, "Lamp").Ref(6).Ref(7);
    ids(s);
    s.U8(15).I32(7).I32(states).U8(8);
    for (std::int32_t i = 0; i < states; ++i)
        s.I32(0);
    return s.End().bytes;
}

// Each array has one element, the next array written inline, so the reader goes one level down for
// each. Object 3 is never defined: the depth has to be refused during reading, before the root's
// reference is looked up.
std::vector<std::uint8_t> DeeplyNested(int depth) {
    StreamBuilder s;
    s.Header().Library();
    RoomRoot(s).Ref(3);
    for (int i = 0; i < depth; ++i)
        s.U8(16).I32(100 + i).I32(1);
    s.Null();
    return s.End().bytes;
}

}  // namespace

TEST(SaveDecoder, EveryTruncationOfAValidSaveIsBroken) {
    const std::vector<std::uint8_t> bytes = ValidGameSave();
    // Were the whole save itself refused, every cut would be refused too and the loop below would
    // prove nothing.
    ASSERT_EQ(ReasonOf(bytes), "(decoded)");
    // The cuts run from the empty file to the save without its last byte, so the end record alone
    // missing must also be noticed.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        ASSERT_NE(ReasonOf(cut), "(decoded)") << "cut at " << size;
    }
}

TEST(SaveDecoder, BrokenFilesAreFormatErrorsWithTheirReason) {
    // The largest Int32, used as a declared length with hardly any data behind it.
    const auto huge = 0x7fffffff;
    // A small file can ask for a great deal of memory: 60000 bytes of text plus 19999 references
    // of 5 bytes make about 160 KB, yet 20000 copies of the text would come to 1.2 billion bytes.
    std::string bigText(60000, 'x');
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // A part of the expected message, enough to show that the file was refused for this fault
        // and not for some other one.
        const char* reason;
    } cases[] = {
        {"empty", {}, "the file is empty"},
        {"not a stream", {'{', '"', 'a', '"', '}'}, "does not start with a serialization header"},
        {"other version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes,
         "format version 2.0"},
        {"no message end",
         [] {
             // The last byte is the end record; everything before it is a complete object.
             auto b = PlayMachine(5);
             b.pop_back();
             return b;
         }(),
         "ends too early"},
        {"bytes after the end",
         [] {
             auto b = PlayMachine(5);
             b.push_back(0);
             return b;
         }(),
         "after the end"},
        {"unknown root class",
         StreamBuilder()
             .Header()
             .Library()
             .U8(3)
             .ClassInfo(1, "System.Diagnostics.Process", {})
             .I32(2)
             .End()
             .bytes,
         "class \"System.Diagnostics.Process\", which no save file holds"},
        {"undefined library",
         StreamBuilder().Header().U8(3).ClassInfo(1, "PlayMachineData", {}).I32(9).End().bytes,
         "names library 9"},
        {"wrong member type", PlayMachineWithGoldAsDouble(),
         "<BateriesAmount>k__BackingField of PlayMachineData"},
        {"missing member",
         StreamBuilder()
             .Header()
             .Library()
             .U8(3)
             .ClassInfo(1, "PlayMachineData", {})
             .I32(2)
             .End()
             .bytes,
         "has 0 members, expected 5"},
        {"reference to a missing object",
         RoomWithIds([](StreamBuilder& s) { s.U8(17).I32(6).I32(1).Ref(99); }),
         "object 99, which the file does not hold"},
        {"cycle: an array holding itself",
         RoomWithIds([](StreamBuilder& s) { s.U8(17).I32(6).I32(1).Ref(6); }, 1),
         "expected a string"},
        {"duplicate id", RoomWithIds([](StreamBuilder& s) { s.U8(17).I32(5).I32(0); }),
         "id 5 is defined twice"},
        {"huge primitive array",
         StreamBuilder().Header().Library().U8(15).I32(1).I32(huge).U8(8).End().bytes,
         "longer than the file"},
        {"huge string length",
         StreamBuilder()
             .Header()
             .U8(6)
             .I32(1)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0x07)
             .End()
             .bytes,
         "longer than the file"},
        {"huge array of absent ids",
         RoomWithIds([&](StreamBuilder& s) { s.U8(17).I32(6).I32(huge).U8(14).I32(huge); }),
         "would take more than"},
        {"one big text referred to again and again", RoomWithIds([&](StreamBuilder& s) {
             s.U8(17).I32(6).I32(20000).String(50, bigText);
             for (int i = 1; i < 20000; ++i)
                 s.Ref(50);
         }),
         "would take more than"},
        {"ids and states of different lengths",
         RoomWithIds([](StreamBuilder& s) { s.U8(17).I32(6).I32(1).String(8, "a"); }, 2),
         "1 style ids and 2 states"},
        {"invalid UTF-8", StreamBuilder().Header().String(1, "\xC0\xAF").End().bytes,
         "not valid UTF-8"},
        {"a run of nulls past its array",
         RoomWithIds([](StreamBuilder& s) { s.U8(17).I32(6).I32(2).U8(13).U8(3); }),
         "overruns its array"},
        {"nested too deeply", DeeplyNested(200), "nested too deeply"},
        {"remoting record", StreamBuilder().Header().U8(21).End().bytes, "record type 21"},
        {"root is a string", StreamBuilder().Header().String(1, "hello").End().bytes,
         "root object is a string"},
    };
    // An accepted file fails here as well, since "(decoded)" holds none of the reasons.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(ReasonOf(c.bytes).find(c.reason), std::string::npos) << ReasonOf(c.bytes);
    }
}
