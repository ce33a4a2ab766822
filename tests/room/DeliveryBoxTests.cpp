/*
 * Exercises the delivery boxes and edit icons of two pieces of furniture in a small room built
 * from scratch content. SetUp writes the asset files, and Build then creates the room with a couch
 * and a lamp, each carrying a box and an icon as child objects. Tests change the state of a style
 * through the item's data container, which brings up the matching box, then call the press
 * handlers directly and run frames to follow the hop, the burst and the hiding. The pieces point
 * into the current room, so they are valid only from one Build until that room is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomTestContent.h"
#include "RoomWorld.h"
#include "engine/BoxCollider2D.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/SpriteRenderer.h"
#include "room/DeliveryBox.h"
#include "room/EditItemIcon.h"
#include "room/ImprovableItem.h"

namespace {

using test::RoomWorld;
using S = ImprovableItemsData::ItemStates;

// A piece of furniture with its delivery box and its edit icon, as the room has them.
struct Piece {
    // The scene owns all three objects; these pointers only refer to them and dangle once the room
    // is gone.
    ImprovableItem* item = nullptr;
    DeliveryBox* box = nullptr;
    EditItemIcon* icon = nullptr;
};

class DeliveryBoxTest : public ::testing::Test {
protected:
    // The files have to exist before Build, which loads pictures and the burst preset from them.
    // The order of the style names also fixes the order of the states the tests compare.
    void SetUp() override {
        content.WriteFurniture("Couch", {"red", "blue", "green"});
        content.WriteFurniture("Lamp", {"lamp-a", "lamp-b", "lamp-c"});
        content.WritePicture("art/box");
        content.CopyShippedAsset("particles/burst.json");
        content.CopyShippedAsset("art/sparkles.svg");
        content.CopyShippedAsset("art/glowing-star.svg");
    }
    // Builds the furniture first and hangs the box and the icon under it, because each of them
    // ends up referring to the item it belongs to.
    static Piece AddPiece(RoomWorld& w, const std::string& name, engine::Vector2 at) {
        Piece piece;
        piece.item = w.AddFurniture(name, "art/red");
        engine::GameObject& object = piece.item->gameObject();
        object.transform().localPosition = at;
        engine::GameObject* boxObject = w.scene.CreateGameObject("DeliveryBox", &object);
        // The box sits half a unit to the side and the icon half a unit above, so their centres do
        // not coincide and a press at the box's place is meant for the box.
        boxObject->transform().localPosition = {0.5f, 0};
        boxObject->AddComponent<engine::SpriteRenderer>()->sprite = RoomWorld::Picture("art/box");
        boxObject->AddComponent<engine::BoxCollider2D>();
        piece.box = boxObject->AddComponent<DeliveryBox>();
        // The burst is a separate child object, so it has to be handed to the box here for the
        // opening to play it.
        piece.box->_ps =
            w.scene.CreateGameObject("Burst", boxObject)->AddComponent<engine::ParticleSystem>();
        piece.box->_ps->LoadPreset("particles/burst");
        engine::GameObject* iconObject = w.scene.CreateGameObject("EditIcon", &object);
        iconObject->transform().localPosition = {0, 0.5f};
        iconObject->AddComponent<engine::SpriteRenderer>()->sprite = RoomWorld::Picture("art/box");
        iconObject->AddComponent<engine::BoxCollider2D>();
        piece.icon = iconObject->AddComponent<EditItemIcon>();
        return piece;
    }
    void Build() {
        // The callback works on the room passed to it, since the world member is assigned only
        // after make_unique has returned.
        world = std::make_unique<RoomWorld>([this](RoomWorld& w) {
            couch = AddPiece(w, "Couch", {-3, 0});
            lamp = AddPiece(w, "Lamp", {3, 0});
        });
        world->Frame();
    }
    // What a press at the box's place would reach.
    bool BoxTappable(const Piece& piece) {
        engine::Vector2 at = piece.box->transform().position();
        return world->scene.System<engine::PhysicsWorld>().OverlapPoint(at) == piece.box->_bc;
    }
    // All three have to hold, because an opening box keeps its object active while the other two
    // are already off.
    static bool Shown(const DeliveryBox* box) {
        return box->gameObject().activeSelf() && box->_sr->enabled() && box->_bc->enabled();
    }
    ItemsController::ItemDataContainer& C(const Piece& p) { return *p.item->DataAndSO; }

    // Declared before the room, so the files outlast it when the fixture is destroyed.
    test::ScratchContent content;
    std::unique_ptr<RoomWorld> world;
    Piece couch, lamp;
};

TEST_F(DeliveryBoxTest, BoxesAndIconsStartHiddenEvenWithAStyleStillInTheBox) {
    // The items are loaded and changed before the room exists, so no box is there to react to the
    // change and none may appear later on its own.
    ItemsController::GetAllItems();
    ItemsController::FindContainer("Couch")->Data->states = {S::Placed, S::InBox, S::Locked};
    Build();
    for (const Piece* p : {&couch, &lamp}) {
        EXPECT_FALSE(p->box->gameObject().activeSelf());
        EXPECT_FALSE(p->icon->gameObject().activeSelf());
        EXPECT_EQ(p->box->item, p->item);
        EXPECT_EQ(p->icon->item, p->item);
        EXPECT_FALSE(BoxTappable(*p));
    }
}

TEST_F(DeliveryBoxTest, AWonStyleShowsTheBoxOfItsOwnItemOnly) {
    Build();
    C(lamp).SetInBox("lamp-b");
    EXPECT_TRUE(Shown(lamp.box));
    EXPECT_TRUE(BoxTappable(lamp));
    EXPECT_FALSE(couch.box->gameObject().activeSelf());
}

TEST_F(DeliveryBoxTest, OpeningUnpacksHidesAtOnceAndLeavesAfterTwoSeconds) {
    Build();
    // Green is won first, yet blue is placed on opening: the order of the style list decides, not
    // the order of winning. Red gives up its place and stays unlocked.
    C(couch).SetInBox("green");
    C(couch).SetInBox("blue");  // two styles, one box
    couch.box->InteractionStart();
    EXPECT_EQ(C(couch).Data->states, (std::vector<S>{S::Unlocked, S::Placed, S::Unlocked}));
    EXPECT_EQ(couch.item->_sr->sprite, RoomWorld::Picture("art/blue"));
    EXPECT_TRUE(couch.box->gameObject().activeSelf()) << "opening";
    EXPECT_FALSE(couch.box->_sr->enabled());
    EXPECT_FALSE(BoxTappable(couch)) << "an opening box cannot be tapped again";
    EXPECT_TRUE(couch.box->_ps->isPlaying());
    // The checks bracket the two seconds: after 0.3 + 1.6 = 1.9 seconds the object is still
    // active, and after 2.1 it is gone.
    world->Run(0.3f);
    EXPECT_GT(couch.box->_ps->particleCount(), 0) << "the burst plays out meanwhile";
    world->Run(1.6f);
    EXPECT_TRUE(couch.box->gameObject().activeSelf());
    world->Run(0.2f);
    EXPECT_FALSE(couch.box->gameObject().activeSelf());
}

TEST_F(DeliveryBoxTest, AShownBoxHopsOnItsSpotThenLandsAtOnceToBurstAndGrantsTheStyleOnce) {
    Build();
    const engine::Vector2 rest = couch.box->transform().position();
    C(couch).SetInBox("green");
    // Both start beyond what a hop can reach, the wrong way round, so the first frame replaces
    // them.
    float lowest = rest.y + 10, highest = rest.y - 10;
    for (int frame = 0; frame < 90; ++frame) {  // a hop and a half
        world->Frame();
        const engine::Vector2 at = couch.box->transform().position();
        ASSERT_FLOAT_EQ(at.x, rest.x) << "it hops straight up";
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    EXPECT_NEAR(lowest, rest.y, 1e-4f) << "it lands on its spot between hops";
    EXPECT_NEAR(highest, rest.y + DeliveryBox::hopHeight, 0.02f);
    // The press has to come in the middle of a hop, or the landing checked below would prove
    // nothing.
    EXPECT_GT(couch.box->transform().position().y, rest.y + 0.05f) << "caught in the air";

    int placed = 0;
    // Counts placements through a static event; the handler refers to a local, so it is removed
    // before the test ends.
    auto token = ItemsController::ItemDataContainer::OnPlace.Add(
        [&](ItemsController::ItemDataContainer*) { ++placed; });
    couch.box->InteractionStart();
    EXPECT_FLOAT_EQ(couch.box->transform().position().y, rest.y) << "it lands to open";
    EXPECT_TRUE(couch.box->_ps->isPlaying()) << "and bursts";
    world->Run(1.0f);
    EXPECT_FLOAT_EQ(couch.box->transform().position().y, rest.y) << "no hop while it opens";
    // The box is still active one second into its opening, so a direct call gets past the collider
    // and must not place the style again.
    couch.box->InteractionStart();  // a second press cannot reach it; were it to, nothing new
    ItemsController::ItemDataContainer::OnPlace.Remove(token);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(C(couch).Data->states, (std::vector<S>{S::Unlocked, S::Locked, S::Placed}));
}

TEST_F(DeliveryBoxTest, ABoxWhoseStyleWasChosenMeanwhileOnlyOpens) {
    Build();
    C(couch).SetInBox("green");
    // Placing the style takes it out of the box state but leaves the box standing, so the press
    // finds nothing to unpack.
    C(couch).SetPlaced("green");  // chosen in the style list before the box was tapped
    ImprovableItemsData before = ItemsController::GetRoomEditingData();
    std::vector<std::string> changes;
    // Equal data alone could hide a needless rewrite, so change reports are counted as well.
    auto token =
        ItemsController::ItemDataContainer::OnDataChange.Add([&] { changes.push_back("change"); });
    couch.box->InteractionStart();
    ItemsController::ItemDataContainer::OnDataChange.Remove(token);
    EXPECT_EQ(ItemsController::GetRoomEditingData(), before);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(couch.box->_ps->isPlaying());
    world->Run(2.1f);
    EXPECT_FALSE(couch.box->gameObject().activeSelf());
}

TEST_F(DeliveryBoxTest, AStyleWonWhileTheBoxOpensKeepsTheBoxShown) {
    Build();
    C(couch).SetInBox("green");
    couch.box->InteractionStart();
    world->Run(1.0f);
    // Blue arrives one second into the opening. The checks come at 2.5 seconds, past the moment
    // the first opening would have hidden the box, so that hiding must not take away the box of
    // the new style.
    C(couch).SetInBox("blue");
    world->Run(1.5f);
    EXPECT_TRUE(Shown(couch.box));
    EXPECT_TRUE(BoxTappable(couch));
}

TEST_F(DeliveryBoxTest, AHeldOrReleasedPressDoesNothing) {
    Build();
    C(couch).SetInBox("green");
    // Only the start of a press opens the box; the later phases leave both the style and the box
    // alone.
    couch.box->InteractionInProgress();
    couch.box->InteractionEnd();
    EXPECT_TRUE(C(couch).IsInBox("green"));
    EXPECT_TRUE(Shown(couch.box));
}

// A style left in the box by an earlier visit shows no box; the next win brings it back and
// its opening unpacks both.
TEST_F(DeliveryBoxTest, AStyleLeftInTheBoxIsUnpackedWithTheNextOne) {
    Build();
    C(couch).SetInBox("green");
    // The old room is destroyed before the next one is built, while the state of the items
    // outlives it. Build then points couch and lamp at the new room's objects.
    world.reset();
    Build();
    EXPECT_FALSE(couch.box->gameObject().activeSelf());
    EXPECT_TRUE(C(couch).IsUnlocked("green")) << "owned, so the style list places it at once";
    // A new win is what shows the box again, and the opening then unpacks the style from the
    // earlier room too.
    C(couch).SetInBox("blue");
    EXPECT_TRUE(Shown(couch.box));
    couch.box->InteractionStart();
    EXPECT_EQ(C(couch).Data->states, (std::vector<S>{S::Unlocked, S::Placed, S::Unlocked}))
        << "both unpacked, the first of the entry placed";
}

TEST_F(DeliveryBoxTest, EditIconsShowOnlyInEditModeAndATapAsksForTheStyleList) {
    Build();
    // The call toggles the mode, so the same call further down leaves it again.
    world->items->SwitchEditRoomMode();
    for (const Piece* p : {&couch, &lamp}) {
        EXPECT_TRUE(p->icon->gameObject().activeSelf());
        EXPECT_TRUE(p->icon->_sr->enabled());
        EXPECT_TRUE(p->icon->_bc->enabled());
    }
    std::vector<ImprovableItem*> clicked;
    auto token = EditItemIcon::OnEditClick.Add([&](ImprovableItem* i) { clicked.push_back(i); });
    engine::LogCapture log;
    // A whole press goes through its three phases, but only the first may report a click and write
    // a log line.
    lamp.icon->InteractionStart();
    lamp.icon->InteractionInProgress();
    lamp.icon->InteractionEnd();
    EditItemIcon::OnEditClick.Remove(token);
    EXPECT_EQ(clicked, std::vector<ImprovableItem*>{lamp.item});
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"InteractionStart"});
    // Leaving edit mode has to hide the icon and switch off its collider too, so it cannot catch
    // presses.
    world->items->SwitchEditRoomMode();
    EXPECT_FALSE(couch.icon->gameObject().activeSelf());
    EXPECT_FALSE(couch.icon->_bc->enabled());
}

}  // namespace
