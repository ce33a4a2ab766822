/*
 * Tests the controller that pairs each furniture asset with its entry in the room record, and the
 * containers through which style states change. A call on a container changes the entry and raises
 * that operation's static event, followed by OnDataChange. Containers and record outlive a scene,
 * while a controller belongs to one and is replaced by a newer one. Most tests therefore make a
 * scene and a controller first, set the states they need, and then check the entry, the events and
 * the log. Random rewards run with fixed seeds.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RoomTestContent.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"

namespace {

using S = ImprovableItemsData::ItemStates;
using Container = ItemsController::ItemDataContainer;

// Records the containers' events in the order they are raised.
class EventLog {
public:
    // The events are static, so one log hears all containers. The handlers hold this, so the
    // object has to stay where it was built until its destructor takes them off.
    EventLog() {
        m_tokens = {Container::OnUnlock.Add([this](Container* c) { Push("Unlock", c); }),
                    Container::OnBox.Add([this](Container* c) { Push("Box", c); }),
                    Container::OnPlace.Add([this](Container* c) { Push("Place", c); })};
        // This event carries no container, so its entry in the log has no piece name, and its
        // token has a type of its own.
        m_change = Container::OnDataChange.Add([this] { events.push_back("DataChange"); });
    }
    ~EventLog() {
        // The indexes follow the order of subscription in the constructor: 0 is Unlock, 1 is Box,
        // 2 is Place. A new event added in the middle would shift them.
        Container::OnUnlock.Remove(m_tokens[0]);
        Container::OnBox.Remove(m_tokens[1]);
        Container::OnPlace.Remove(m_tokens[2]);
        Container::OnDataChange.Remove(m_change);
    }
    std::vector<std::string> events;

private:
    void Push(const char* what, Container* c) {
        // Gives entries such as "Place Couch", the form the expected lists use.
        events.push_back(std::string(what) + " " + c->SO->name);
    }
    std::vector<engine::Event<Container*>::Token> m_tokens;
    engine::Event<>::Token m_change;
};

class ItemsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The file names sort as Bed, Couch, Lamp, which is the order of containers the first test
        // expects.
        content.WriteFurniture("Bed", {"bed-a", "bed-b", "bed-c"});
        content.WriteFurniture("Couch", {"red", "blue", "green"}, 5, true);
        content.WriteFurniture("Lamp", {"lamp-a", "lamp-b", "lamp-c"});
    }
    // A main scene with just the items controller, as its creation step sees it.
    ItemsController* MakeController(engine::Scene& scene,
                                    const std::string& name = "ItemsController") {
        engine::BuildScope build(scene);
        return scene.CreateGameObject(name)->AddComponent<ItemsController>();
    }
    static Container& C(const std::string& name) {
        Container* c = ItemsController::FindContainer(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Takes every style of every item out of Locked.
    static void UnlockEverything() {
        // Asks for Locked ids only, so boxed and placed styles keep their state. That is enough to
        // leave nothing to improve.
        for (const auto& c : ItemsController::GetAllItems())
            for (const std::string& id : c->GetLockedIds())
                c->SetUnlocked(id);
    }
    test::ScratchContent content;
};

TEST_F(ItemsControllerTest, FirstStartPairsEveryFurnitureAssetWithANewEntry) {
    engine::Scene scene("BaseScene");
    MakeController(scene);
    const auto& items = ItemsController::GetAllItems();
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::string> names;
    for (const auto& c : items)
        names.push_back(c->SO->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bed", "Couch", "Lamp"}))
        << "the folder's file order";
    for (const auto& c : items) {
        EXPECT_EQ(c->Data->soName, c->SO->name);
        EXPECT_EQ(c->Data->states, (std::vector<S>{S::Placed, S::Locked, S::Locked}));
        EXPECT_EQ(c->GetPlacedId(), c->SO->sprites[0].id);
        // Compares addresses: the result points into the asset's own list of styles and is not a
        // copy.
        EXPECT_EQ(c->PlacedStyle(), &c->SO->sprites[0]);
    }
    EXPECT_EQ(ItemsController::GetRoomEditingData().improvableItems.size(), 3u);
}

TEST_F(ItemsControllerTest, ContainersAndRecordAreBuiltOncePerRun) {
    const Container* first = nullptr;
    {
        engine::Scene scene("BaseScene");
        MakeController(scene);
        // Kept beyond the end of this scene, to show below that the next controller finds the same
        // object and not an equal new one.
        first = &C("Couch");
        C("Couch").SetPlaced("blue");
    }
    content.WriteFurniture("Couch", {"red", "blue", "green", "pink"});  // seen only by a new run
    engine::Scene again("BaseScene");
    MakeController(again);
    EXPECT_EQ(&C("Couch"), first) << "a reloaded main scene keeps the run's containers";
    EXPECT_TRUE(C("Couch").IsPlaced("blue"));
    // The file now has four styles. Three ids show that a second controller in the same run does
    // not merge the file into the record again.
    EXPECT_EQ(C("Couch").Data->ids.size(), 3u);
    // The container points at the record's own entry, so a change made through it is a change of
    // the record, with no copying back.
    EXPECT_EQ(C("Couch").Data, ItemsController::GetRoomEditingData().GetItemData(*C("Couch").SO));
}

TEST_F(ItemsControllerTest, QueriesReadTheEntry) {
    engine::Scene scene("BaseScene");
    MakeController(scene);
    Container& couch = C("Couch");
    // A fourth id lets two styles share a state. The next line must then give one state per id:
    // green at index 2 and pink at index 3 are both InBox.
    couch.Data->ids.push_back("pink");
    couch.Data->states = {S::Unlocked, S::Placed, S::InBox, S::InBox};
    EXPECT_TRUE(couch.NameStartsWith("Couch"));
    EXPECT_FALSE(couch.NameStartsWith("Cou")) << "a whole-name test";
    EXPECT_FALSE(couch.NameStartsWith("Couch2"));
    EXPECT_EQ(couch.GetIdIndex("green"), 2);
    EXPECT_EQ(couch.GetIdIndex("nothing"), -1);
    EXPECT_EQ(couch.GetStateById("red"), S::Unlocked);
    EXPECT_TRUE(couch.IsUnlocked("green")) << "InBox is owned";
    EXPECT_TRUE(couch.IsUnlocked("blue"));
    EXPECT_FALSE(couch.IsLocked("red"));
    EXPECT_TRUE(couch.IsInBox("pink"));
    EXPECT_TRUE(couch.IsPlaced("blue"));
    EXPECT_FALSE(couch.IsPlaced("red"));
    EXPECT_EQ(couch.GetIndexesByState(S::InBox), (std::vector<int>{2, 3}));
    EXPECT_EQ(couch.GetIndexesByState(S::Locked), std::vector<int>{});
    EXPECT_EQ(couch.GetInBoxIds(), (std::vector<std::string>{"green", "pink"}));
    EXPECT_EQ(couch.GetLockedIds(), std::vector<std::string>{});
    EXPECT_EQ(couch.GetPlacedId(), "blue");
    EXPECT_EQ(couch.PlacedStyle()->itemImage, "art/blue");
    // With no style Placed, the id comes back empty and the style null, so callers have to expect
    // both.
    couch.Data->states = {S::Locked, S::Locked, S::Locked, S::Locked};
    EXPECT_EQ(couch.GetPlacedId(), "") << "a damaged record without a placed style";
    EXPECT_EQ(couch.PlacedStyle(), nullptr);
    EXPECT_TRUE(couch.IsLocked("nothing")) << "an id without a state is not owned";
}

// One row for the three state-changing methods. The method is held as a member pointer and called
// with id; before and after list the states of red, blue and green, and events must match exactly
// and in order.
struct SetCase {
    const char* what;
    std::vector<S> before;
    void (Container::*op)(const std::string&);
    std::string id;
    std::vector<S> after;
    std::vector<std::string> events;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.what;
}

class SetOperationTest : public ItemsControllerTest,
                         public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetOperationTest, ChangesTheStatesAndRaisesItsEventThenTheDataChange) {
    const SetCase& c = GetParam();
    engine::Scene scene("BaseScene");
    MakeController(scene);
    // Written straight into the entry and before the log exists, so the recorded events come from
    // the tested call alone.
    C("Couch").Data->states = c.before;
    EventLog log;
    (C("Couch").*c.op)(c.id);
    EXPECT_EQ(C("Couch").Data->states, c.after);
    EXPECT_EQ(log.events, c.events);
}

// Placing is the one operation here that touches other styles: {Placed, Placed, InBox} with green
// placed gives {Unlocked, Unlocked, Placed}. A Locked style can be placed without unlocking it
// first. Placing the placed style again changes no state but still raises both events. Unlocking
// the placed style leaves the piece with none placed.
INSTANTIATE_TEST_SUITE_P(Containers, SetOperationTest,
                         ::testing::Values(SetCase{"UnlockFromBox",
                                                   {S::Placed, S::InBox, S::Locked},
                                                   &Container::SetUnlocked,
                                                   "blue",
                                                   {S::Placed, S::Unlocked, S::Locked},
                                                   {"Unlock Couch", "DataChange"}},
                                           SetCase{"UnlockAPlacedStyle",
                                                   {S::Placed, S::Locked, S::Locked},
                                                   &Container::SetUnlocked,
                                                   "red",
                                                   {S::Unlocked, S::Locked, S::Locked},
                                                   {"Unlock Couch", "DataChange"}},
                                           SetCase{"BoxALockedStyle",
                                                   {S::Placed, S::Locked, S::Locked},
                                                   &Container::SetInBox,
                                                   "green",
                                                   {S::Placed, S::Locked, S::InBox},
                                                   {"Box Couch", "DataChange"}},
                                           SetCase{"BoxAnOwnedStyle",
                                                   {S::Placed, S::Unlocked, S::Locked},
                                                   &Container::SetInBox,
                                                   "blue",
                                                   {S::Placed, S::InBox, S::Locked},
                                                   {"Box Couch", "DataChange"}},
                                           SetCase{"PlaceALockedStyle",
                                                   {S::Placed, S::Locked, S::Locked},
                                                   &Container::SetPlaced,
                                                   "green",
                                                   {S::Unlocked, S::Locked, S::Placed},
                                                   {"Place Couch", "DataChange"}},
                                           SetCase{"PlaceThePlacedStyle",
                                                   {S::Placed, S::Unlocked, S::Locked},
                                                   &Container::SetPlaced,
                                                   "red",
                                                   {S::Placed, S::Unlocked, S::Locked},
                                                   {"Place Couch", "DataChange"}},
                                           SetCase{"PlaceUnlocksEveryOtherPlaced",
                                                   {S::Placed, S::Placed, S::InBox},
                                                   &Container::SetPlaced,
                                                   "green",
                                                   {S::Unlocked, S::Unlocked, S::Placed},
                                                   {"Place Couch", "DataChange"}}),
                         [](const ::testing::TestParamInfo<SetCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(ItemsControllerTest, AStyleOnlyTheAssetKnowsGetsAStateWhenChangedAndAStrangeIdNothing) {
    engine::Scene scene("BaseScene");
    MakeController(scene);
    Container& couch = C("Couch");
    couch.Data->ids[2] = "old-green";  // the content replaced "green" after this record was made
    EventLog events;
    engine::LogCapture log;
    // The asset has green but the entry does not, so the id is appended as index 3 and then
    // placed, while red drops from Placed to Unlocked. The replaced id keeps its slot and its
    // Locked state.
    couch.SetPlaced("green");
    EXPECT_EQ(couch.Data->ids, (std::vector<std::string>{"red", "blue", "old-green", "green"}));
    EXPECT_EQ(couch.Data->states, (std::vector<S>{S::Unlocked, S::Locked, S::Locked, S::Placed}));
    EXPECT_TRUE(log.Contains("Couch Added new Item: green"));
    // Neither entry nor asset knows this id, so nothing is appended and a line is logged. The
    // event list checked at the end holds just the two events of the earlier call.
    couch.SetInBox("never-heard-of");
    EXPECT_EQ(couch.Data->ids.size(), 4u);
    EXPECT_TRUE(log.Contains("ItemDataContainer: Couch has no style never-heard-of"));
    EXPECT_EQ(events.events, (std::vector<std::string>{"Place Couch", "DataChange"}));
}

TEST_F(ItemsControllerTest, WithNothingLockedThereIsNothingToImproveAndNothingHappens) {
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    UnlockEverything();
    // A copy by value; the record behind the call is the one that would change.
    ImprovableItemsData before = ItemsController::GetRoomEditingData();
    EventLog events;
    engine::LogCapture log;
    EXPECT_FALSE(items->IsItemToImprove());
    // Called although the check above said no: the method has to handle an empty choice itself,
    // without an event or a log line.
    items->ImproveRandomItem();
    EXPECT_EQ(ItemsController::GetRoomEditingData(), before);
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ItemsControllerTest, TheLastLockedStyleIsAlwaysTheOneBoxed) {
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    // With one candidate the result must not depend on the random number, so twenty seeds have to
    // give the same answer.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        UnlockEverything();
        // Index 1 is lamp-b. The round before left it in the box, so it has to be locked again to
        // become the single candidate.
        C("Lamp").Data->states[1] = S::Locked;
        engine::Random::InitState(seed);
        // Created after the unlocking, whose events would otherwise stand in front of the two
        // expected ones. It ends with the round, so each round starts with an empty list.
        EventLog events;
        engine::LogCapture log;
        ASSERT_TRUE(items->IsItemToImprove());
        items->ImproveRandomItem();
        EXPECT_TRUE(C("Lamp").IsInBox("lamp-b"));
        EXPECT_EQ(events.events, (std::vector<std::string>{"Box Lamp", "DataChange"}));
        EXPECT_TRUE(log.Contains("improvableItemsNotTop.Length = 1"));
    }
}

TEST_F(ItemsControllerTest, RandomImprovementsReachEveryLockedStyleAndOnlyLockedOnes) {
    std::set<std::string> boxed;
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        // Puts all pieces back to the same states each round. Without this, styles boxed earlier
        // would no longer be Locked, and the choice would shrink from round to round.
        for (const auto& c : ItemsController::GetAllItems())
            c->Data->states = {S::Placed, S::Locked, S::Locked};
        C("Bed").SetUnlocked("bed-b");
        C("Bed").SetUnlocked("bed-c");  // the bed has nothing left to win
        engine::Random::InitState(seed);
        engine::LogCapture log;
        items->ImproveRandomItem();
        // The number counts pieces and not styles: Couch and Lamp have two Locked styles each, and
        // the line says 2, not 4. The bed is left out because it has none.
        ASSERT_TRUE(log.Contains("improvableItemsNotTop.Length = 2"));
        for (const auto& c : ItemsController::GetAllItems())
            for (const std::string& id : c->GetInBoxIds())
                boxed.insert(c->SO->name + "/" + id);
    }
    // The set collects results over all 60 seeds. Each of the four Locked styles has to come up at
    // least once, and a bed style or an already placed one would make the sets differ.
    EXPECT_EQ(boxed,
              (std::set<std::string>{"Couch/blue", "Couch/green", "Lamp/lamp-b", "Lamp/lamp-c"}));
}

TEST_F(ItemsControllerTest, ARewardNeverGrantsAStyleTheContentNoLongerHas) {
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    UnlockEverything();
    // Id and state are added as a pair to keep the two lists the same length. This is now the
    // single Locked style, and since the asset does not have it, it does not count as something to
    // improve.
    C("Couch").Data->ids.push_back("retired");
    C("Couch").Data->states.push_back(S::Locked);
    EXPECT_FALSE(items->IsItemToImprove());
    items->ImproveRandomItem();
    EXPECT_TRUE(C("Couch").IsLocked("retired")) << "kept as it was";
}

TEST_F(ItemsControllerTest, EditModeStartsOffAndEverySwitchIsAnnounced) {
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    std::vector<bool> seen;
    auto token = ItemsController::OnEditModeSwitch.Add([&seen](bool on) { seen.push_back(on); });
    EXPECT_FALSE(items->editRoomModeValue);
    items->SwitchEditRoomMode();
    items->SwitchEditRoomMode();
    items->SwitchEditRoomMode();
    ItemsController::OnEditModeSwitch.Remove(token);
    // Starting from off, three switches give on, off, on; the handler receives the new value, not
    // the old one.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    // The first controller ends with edit mode on, so an off value here shows that the mode is not
    // carried over to a new controller.
    engine::Scene again("BaseScene");
    EXPECT_FALSE(MakeController(again)->editRoomModeValue) << "not stored";
}

TEST_F(ItemsControllerTest, FurnitureFindsItsContainerByItsObjectName) {
    engine::Scene scene("BaseScene");
    ItemsController* items = MakeController(scene);
    auto* couch = scene.CreateGameObject("Couch")->AddComponent<ImprovableItem>();
    // The name begins with Couch, but the lookup compares whole names, so a numbered copy of an
    // object gets no container.
    auto* stranger = scene.CreateGameObject("Couch (1)")->AddComponent<ImprovableItem>();
    // Capturing starts after both components were added, so the list compared below holds just
    // what the two lookups log.
    engine::LogCapture log;
    EXPECT_EQ(items->GetItemDataFor(*couch), &C("Couch"));
    EXPECT_EQ(items->GetItemDataFor(*stranger), nullptr);
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{"GetItemDataContainerFor > No item with name = Couch (1)"}));
}

TEST_F(ItemsControllerTest, ANewControllerReplacesTheLiveOneAndOnlyItSaves) {
    engine::Scene scene("BaseScene");
    ItemsController* first = MakeController(scene, "first");
    ItemsController* second = MakeController(scene, "second");
    EXPECT_EQ(ItemsController::_, second);
    // The old controller is already marked when the second one has been made, but its object
    // leaves the scene only with the next frame. Between the two steps both exist, and the static
    // pointer must already name the new one.
    EXPECT_TRUE(first->gameObject().isDestroyed());
    scene.RunFrame();  // the removal happens at the end of the frame
    EXPECT_EQ(scene.Find("first"), nullptr);
    EXPECT_EQ(ItemsController::_, second) << "the old one's removal leaves the new one in place";
    // One handler is left from two controllers: the removed one took its own off, so a change is
    // not handled twice. An EventLog in this test would raise the count.
    EXPECT_EQ(Container::OnDataChange.Count(), 1u);
    // Unloading has to clear the static pointer and the last subscription, since both would
    // otherwise outlive the controller they refer to.
    scene.Unload();
    EXPECT_EQ(ItemsController::_, nullptr);
    EXPECT_EQ(Container::OnDataChange.Count(), 0u);
}

}  // namespace
