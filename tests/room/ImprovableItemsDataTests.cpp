/*
 * Tests the saved furniture record on its own, without a room: a list of entries, each with an
 * asset name and two parallel lists, style ids and their states. The tests build a record from
 * assets, look entries up, bring a saved record up to date with newer content, and repair loaded
 * states. Updating and repairing work in place, and their log lines are compared word for word and
 * in order, so a changed message breaks these tests too.
 */
#include <gtest/gtest.h>

#include "RoomTestContent.h"
#include "engine/Log.h"
#include "persistence/ImprovableItemsData.h"

namespace {

using test::MakeSO;
using S = ImprovableItemsData::ItemStates;
using Item = ImprovableItemsData::Item;

TEST(ImprovableItemsDataTest, ANewRecordHasOneEntryPerAssetWithItsFirstStylePlaced) {
    ImprovableItemsData data(
        {MakeSO("Couch", {"red", "blue", "green"}), MakeSO("Lamp", {"a", "b", "c"})});
    ASSERT_EQ(data.improvableItems.size(), 2u);
    EXPECT_EQ(data.improvableItems[0],
              Item("Couch", {"red", "blue", "green"}, {S::Placed, S::Locked, S::Locked}));
    EXPECT_EQ(data.improvableItems[1],
              Item("Lamp", {"a", "b", "c"}, {S::Placed, S::Locked, S::Locked}));
}

TEST(ImprovableItemsDataTest, EntriesAreFoundByTheExactAssetName) {
    ImprovableItemsData data({MakeSO("Couch", {"red"}), MakeSO("Couch2", {"x"})});
    // A second Couch entry at index 2; the lookup still has to answer with index 0.
    data.improvableItems.push_back(Item("Couch", {"dup"}, {S::Unlocked}));
    // The asset passed in is newly made and not the one the record was built from, so entries
    // match by name and not by object.
    EXPECT_EQ(data.GetItemData(*MakeSO("Couch", {"red"})), &data.improvableItems[0])
        << "the first one";
    EXPECT_EQ(data.GetItemData(*MakeSO("Couch2", {"x"})), &data.improvableItems[1]);
    EXPECT_EQ(data.GetItemData(*MakeSO("couch", {"red"})), nullptr) << "case matters";
    EXPECT_EQ(data.GetItemData(*MakeSO("Cou", {"red"})), nullptr) << "no prefixes";
}

// A record saved for some content, then updated with the content of a later version.
struct UpdateCase {
    // Also becomes the test's name, so it must stay unique after the characters that are not
    // letters or digits have turned into underscores.
    const char* what;
    std::vector<std::shared_ptr<ImprovableItemsSO>> content;
    // The whole record in order: saved entries keep their places and a new asset's entry comes
    // last.
    std::vector<Item> expected;
    // The exact log; an empty list means that the update must be silent.
    std::vector<std::string> lines;
};

void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.what;
}

class UpdateIfAreNewItemsTest : public ::testing::TestWithParam<UpdateCase> {};

// The saved record: the couch's blue style was bought and placed.
ImprovableItemsData SavedRecord() {
    ImprovableItemsData data;
    data.improvableItems.push_back(
        Item("Couch", {"red", "blue", "green"}, {S::Unlocked, S::Placed, S::Locked}));
    data.improvableItems.push_back(Item("Lamp", {"a", "b"}, {S::Placed, S::InBox}));
    return data;
}

TEST_P(UpdateIfAreNewItemsTest, BringsTheRecordUpToDate) {
    const UpdateCase& c = GetParam();
    // Each case gets its own fresh record, because the update changes it in place.
    ImprovableItemsData data = SavedRecord();
    engine::LogCapture log;
    data.UpdateIfAreNewItems(c.content);
    EXPECT_EQ(data.improvableItems, c.expected);
    EXPECT_EQ(log.Texts(), c.lines);
}

// These repeat the entries of SavedRecord as expected values, so the two must be changed together.
const Item kCouch = Item("Couch", {"red", "blue", "green"}, {S::Unlocked, S::Placed, S::Locked});
const Item kLamp = Item("Lamp", {"a", "b"}, {S::Placed, S::InBox});

// New styles go to the end of an entry, so saved ids keep their indexes and states: gold stands
// first in the asset but lands at index 3, Locked. When purple replaces blue, both sides still
// count three styles, and purple is not added. Nothing is deleted: styles and assets gone from the
// content keep their saved states.
INSTANTIATE_TEST_SUITE_P(
    Content, UpdateIfAreNewItemsTest,
    ::testing::Values(
        UpdateCase{"unchanged",
                   {MakeSO("Couch", {"red", "blue", "green"}), MakeSO("Lamp", {"a", "b"})},
                   {kCouch, kLamp},
                   {}},
        UpdateCase{"a new asset is appended with its first style placed",
                   {MakeSO("Bed", {"x", "y"}), MakeSO("Couch", {"red", "blue", "green"}),
                    MakeSO("Lamp", {"a", "b"})},
                   {kCouch, kLamp, Item("Bed", {"x", "y"}, {S::Placed, S::Locked})},
                   {"EditRoom.StateUpdateIfAreNewItems: NEW ITEM = Bed"}},
        UpdateCase{"a new style standing first is appended Locked at the end",
                   {MakeSO("Couch", {"gold", "red", "blue", "green"}), MakeSO("Lamp", {"a", "b"})},
                   {Item("Couch", {"red", "blue", "green", "gold"},
                         {S::Unlocked, S::Placed, S::Locked, S::Locked}),
                    kLamp},
                   {"Couch Added new Item: gold"}},
        UpdateCase{
            "two new styles keep the asset's order",
            {MakeSO("Couch", {"red", "blue", "green"}), MakeSO("Lamp", {"z", "a", "y", "b"})},
            {kCouch,
             Item("Lamp", {"a", "b", "z", "y"}, {S::Placed, S::InBox, S::Locked, S::Locked})},
            {"Lamp Added new Item: z", "Lamp Added new Item: y"}},
        UpdateCase{"a replaced id with the same count changes nothing",
                   {MakeSO("Couch", {"red", "purple", "green"}), MakeSO("Lamp", {"a", "b"})},
                   {kCouch, kLamp},
                   {}},
        UpdateCase{"a removed style keeps its state",
                   {MakeSO("Couch", {"red", "green"}), MakeSO("Lamp", {"a", "b"})},
                   {kCouch, kLamp},
                   {}},
        UpdateCase{
            "a removed asset keeps its entry", {MakeSO("Lamp", {"a", "b"})}, {kCouch, kLamp}, {}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(ImprovableItemsDataTest, RepairReadsUnknownStatesAsLockedAndMatchesStatesToIds) {
    ImprovableItemsData data;
    // The casts create states without a name, one too large and one negative; both must be read as
    // Locked.
    data.improvableItems.push_back(Item("Couch", {"red", "blue", "green"},
                                        {S::Placed, static_cast<S>(7), static_cast<S>(-1)}));
    data.improvableItems.push_back(Item("Lamp", {"a", "b", "c"}, {S::Placed}));
    // One state too many for its single id. The second is cut off although it is the Placed one,
    // which leaves this entry with no placed style.
    data.improvableItems.push_back(Item("Gone", {"q"}, {S::Unlocked, S::Placed}));
    data.improvableItems.push_back(Item("Fine", {"u", "v"}, {S::InBox, S::Placed}));
    engine::LogCapture log;
    data.RepairLoadedStates();
    EXPECT_EQ(data.improvableItems[0].states, (std::vector<S>{S::Placed, S::Locked, S::Locked}));
    EXPECT_EQ(data.improvableItems[1].states, (std::vector<S>{S::Placed, S::Locked, S::Locked}));
    EXPECT_EQ(data.improvableItems[2].states, (std::vector<S>{S::Unlocked}));
    // A well-formed entry comes through unchanged and adds no line to the log.
    EXPECT_EQ(data.improvableItems[3], Item("Fine", {"u", "v"}, {S::InBox, S::Placed}));
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "ImprovableItemsData: Couch style blue has the unknown state 7; read as Locked",
            "ImprovableItemsData: Couch style green has the unknown state -1; read as Locked",
            "ImprovableItemsData: Lamp has 1 states for 3 styles; missing ones read as Locked",
            "ImprovableItemsData: Gone has 2 states for 1 styles; extra ones dropped",
        }));
}

}  // namespace
