/*
 * Tests a piece of furniture in a running room: how it is paired with the container of its name,
 * which picture it draws, and how previews, placing and boxing change that. The fixture writes a
 * Couch and a Lamp as scratch content, Build creates the room and runs one frame, and the tests
 * then act on the item or its container and read the sprite back. A record that should already
 * hold other states is changed before Build, which is possible because the containers are reached
 * through static calls and need no room.
 */
#include <gtest/gtest.h>

#include "RoomTestContent.h"
#include "RoomWorld.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "room/ImprovableItem.h"

namespace {

using test::RoomWorld;
using S = ImprovableItemsData::ItemStates;
using Container = ItemsController::ItemDataContainer;

class ImprovableItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.WriteFurniture("Couch", {"red", "blue", "green"}, 300);
        content.WriteFurniture("Lamp", {"lamp-a", "lamp-b", "lamp-c"}, 4, true);
    }
    // The room with a couch and a lamp, after its first frame.
    void Build(std::function<void(RoomWorld&)> more = {}) {
        // The callback sets couch and lamp while the world is being built. The extra callback runs
        // after them, so pieces it adds are also there for the first frame; when it is empty it is
        // skipped.
        world = std::make_unique<RoomWorld>([&](RoomWorld& w) {
            couch = w.AddFurniture("Couch", "art/red");
            lamp = w.AddFurniture("Lamp", "art/lamp-a");
            if (more) more(w);
        });
        world->Frame();
    }
    static std::shared_ptr<engine::Sprite> Pic(const std::string& name) {
        return RoomWorld::Picture(name);
    }
    static std::shared_ptr<engine::Sprite> Drawn(const ImprovableItem* item) {
        return item->_sr->sprite;
    }

    // Declared before world, so it is destroyed after it: members go in reverse order, and the
    // content outlives the room built from it.
    test::ScratchContent content;
    std::unique_ptr<RoomWorld> world;
    // Null until Build has run; the test does not own either piece.
    ImprovableItem* couch = nullptr;
    ImprovableItem* lamp = nullptr;
};

TEST_F(ImprovableItemTest, EachPieceFindsItsContainerAndDrawsItsPlacedStyle) {
    ItemsController::GetAllItems();  // a run whose record already has a placed blue couch
    // States line up with the ids red, blue, green. Placed at index 1 means blue, so the couch has
    // to give up the art/red it was added with.
    ItemsController::FindContainer("Couch")->Data->states = {S::Unlocked, S::Placed, S::Locked};
    Build();
    EXPECT_EQ(couch->DataAndSO, ItemsController::FindContainer("Couch"));
    EXPECT_EQ(lamp->DataAndSO, ItemsController::FindContainer("Lamp"));
    EXPECT_EQ(Drawn(couch), Pic("art/blue"));
    EXPECT_EQ(Drawn(lamp), Pic("art/lamp-a"));
    EXPECT_EQ(couch->previewId, "");
}

TEST_F(ImprovableItemTest, PlacingRedrawsOnlyTheItemWhoseStyleWasPlaced) {
    Build();
    lamp->DataAndSO->SetPlaced("lamp-c");
    EXPECT_EQ(Drawn(lamp), Pic("art/lamp-c"));
    EXPECT_EQ(Drawn(couch), Pic("art/red"));
}

TEST_F(ImprovableItemTest, APreviewChangesThePictureButNoState) {
    Build();
    // A copy by value, so a state written by the preview would show up in the comparison.
    ImprovableItemsData before = ItemsController::GetRoomEditingData();
    couch->SetPreview("green");
    EXPECT_EQ(couch->previewId, "green");
    EXPECT_EQ(Drawn(couch), Pic("art/green"));
    EXPECT_EQ(ItemsController::GetRoomEditingData(), before);
    // An unknown preview id empties the picture instead of keeping the last one.
    couch->SetPreview("no-such-style");
    EXPECT_EQ(Drawn(couch), nullptr);
    couch->SetPreview("blue");
    couch->DataAndSO->SetPlaced("green");  // the purchase places another style meanwhile
    EXPECT_EQ(Drawn(couch), Pic("art/green"));
    EXPECT_EQ(couch->previewId, "blue") << "a redraw does not end the preview";
    couch->DisplayPlacedItem();
    EXPECT_EQ(couch->previewId, "");
    EXPECT_EQ(Drawn(couch), Pic("art/green"));
}

// One row of the confirm table. The state is written to index 2, which is green, even when nothing
// is previewed. Red starts as the placed style and stays so unless the confirm succeeds.
struct ConfirmCase {
    const char* what;
    std::string preview;  // "" for none
    S previewedState;
    bool isDealBone;
    bool unlocked;  // IsPreviewItemUnlocked
    bool placed;    // the previewed style ends placed
};

void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.what;
}

class ConfirmPreviewTest : public ImprovableItemTest,
                           public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmPreviewTest, PlacesOwnedStylesOrDoneDeals) {
    const ConfirmCase& c = GetParam();
    Build();
    couch->DataAndSO->Data->states[2] = c.previewedState;
    couch->SetPreview(c.preview);
    EXPECT_EQ(couch->IsPreviewItemUnlocked(), c.unlocked);
    couch->ConfirmPreview(c.isDealBone);
    // Exactly one of green and red may be placed afterwards, so a confirm can neither leave both
    // placed nor none.
    EXPECT_EQ(couch->DataAndSO->IsPlaced("green"), c.placed);
    EXPECT_EQ(couch->DataAndSO->IsPlaced("red"), !c.placed);
}

// The two Locked rows differ only in isDealBone, which there decides whether green is placed;
// Boxed and Owned are placed without a deal. With no preview the answer is "unlocked", yet even a
// done deal places nothing.
INSTANTIATE_TEST_SUITE_P(
    Previews, ConfirmPreviewTest,
    ::testing::Values(ConfirmCase{"NoPreview", "", S::Locked, true, true, false},
                      ConfirmCase{"LockedNoDeal", "green", S::Locked, false, false, false},
                      ConfirmCase{"LockedDealDone", "green", S::Locked, true, false, true},
                      ConfirmCase{"Boxed", "green", S::InBox, false, true, true},
                      ConfirmCase{"Owned", "green", S::Unlocked, false, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImprovableItemTest, TheStyleListSeesEveryStyleWithTheItemsPrice) {
    Build();
    auto styles = lamp->GetItemsDataForUI();
    ASSERT_EQ(styles.size(), 3u);
    const char* ids[] = {"lamp-a", "lamp-b", "lamp-c"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(styles[i].id, ids[i]);
        EXPECT_EQ(styles[i].icon, Pic("art/" + std::string(ids[i]) + "-icon"));
        EXPECT_EQ(styles[i].price, 4);
        EXPECT_TRUE(styles[i].isDiamondPrice);
    }
    EXPECT_FALSE(couch->GetItemsDataForUI()[0].isDiamondPrice);
    EXPECT_EQ(couch->GetItemsDataForUI()[0].price, 300);
}

TEST_F(ImprovableItemTest, ABoxedStyleIsAnnouncedByItsOwnItemOnly) {
    Build();
    std::vector<ImprovableItem*> improved;
    auto token =
        ImprovableItem::OnItemImprove.Add([&](ImprovableItem* i) { improved.push_back(i); });
    engine::LogCapture log;
    lamp->DataAndSO->SetInBox("lamp-b");
    // The event is static and the handler refers to a local vector, so it has to come off before
    // the test ends.
    ImprovableItem::OnItemImprove.Remove(token);
    EXPECT_EQ(improved, std::vector<ImprovableItem*>{lamp});
    EXPECT_EQ(log.Count("ImprovedLamp"), 1);
    EXPECT_FALSE(log.Contains("ImprovedCouch"));
}

TEST_F(ImprovableItemTest, UnboxingUnlocksEveryBoxedStyleThenPlacesTheFirst) {
    Build();
    Container* c = couch->DataAndSO;
    // Boxed in reverse order on purpose: green is index 2 and blue index 1, so the result tells
    // entry order from boxing order.
    c->SetInBox("green");
    c->SetInBox("blue");
    std::vector<std::string> events;
    auto u = Container::OnUnlock.Add([&](Container*) { events.push_back("Unlock"); });
    auto p = Container::OnPlace.Add([&](Container*) { events.push_back("Place"); });
    couch->Unbox();
    Container::OnUnlock.Remove(u);
    Container::OnPlace.Remove(p);
    // From {Placed, InBox, InBox} both boxed styles become Unlocked; then blue is placed, which
    // turns red from Placed to Unlocked.
    EXPECT_EQ(c->Data->states, (std::vector<S>{S::Unlocked, S::Placed, S::Unlocked}));
    EXPECT_EQ(events, (std::vector<std::string>{"Unlock", "Unlock", "Place"}));
    EXPECT_EQ(Drawn(couch), Pic("art/blue")) << "the first in the entry, not the first boxed";
    ImprovableItemsData after = ItemsController::GetRoomEditingData();
    couch->Unbox();
    EXPECT_EQ(ItemsController::GetRoomEditingData(), after) << "nothing left in the box";
}

TEST_F(ImprovableItemTest, APieceWithoutAnAssetKeepsItsScenePicture) {
    // Capturing starts before Build, because the failed lookup is logged while the room is built
    // or runs its first frame.
    engine::LogCapture log;
    ImprovableItem* stray = nullptr;
    Build([&](RoomWorld& w) { stray = w.AddFurniture("Wardrobe", "art/red"); });
    EXPECT_TRUE(log.Contains("GetItemDataContainerFor > No item with name = Wardrobe"));
    EXPECT_EQ(stray->DataAndSO, nullptr);
    EXPECT_EQ(Drawn(stray), Pic("art/red"));
    EXPECT_TRUE(stray->GetItemsDataForUI().empty());
    // None of these calls may touch the picture when there is no container, not even the preview,
    // which does change it for a piece that has one.
    stray->SetPreview("red");
    EXPECT_FALSE(stray->IsPreviewItemUnlocked()) << "without a container nothing is owned";
    stray->ConfirmPreview(true);
    stray->Unbox();
    EXPECT_EQ(Drawn(stray), Pic("art/red"));
}

TEST_F(ImprovableItemTest, APlacedStyleTheContentNoLongerDrawsLeavesTheScenePicture) {
    ItemsController::GetAllItems();
    Container* c = ItemsController::FindContainer("Couch");
    // The entry's placed id is now one the asset lacks. Unlike an unknown preview id, this keeps
    // the picture from the scene and does not empty it.
    c->Data->ids[1] = "retired";
    c->Data->states = {S::Unlocked, S::Placed, S::Locked};
    Build();
    EXPECT_EQ(Drawn(couch), Pic("art/red"));
}

}  // namespace
