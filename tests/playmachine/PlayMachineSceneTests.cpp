// The play machine in the room as the game builds it, tapped through the real input path: its
// view, the gauge and the countdown, the refill dialog of an empty machine, and the start of a
// mini game.
#include <gtest/gtest.h>

#include "controllers/GameController.h"
#include "core/ConstAnimation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "monetisation/UIIAPStore.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Save.h"
#include "playmachine/PlayMachine.h"
#include "playmachine/PlayMachineController.h"
#include "playmachine/UIPlayMachine.h"
#include "support/RoomScene.h"
#include "ui/UIDialogWindow.h"
#include "views/UIDialogsManager.h"

namespace {

// Each test gets a fresh room whose machine starts with ten batteries. A test that needs another
// count writes it into Data() before opening the view, and then works the view by taps on its
// parts.
class PlayMachineScene : public ::testing::Test {
protected:
    UIPlayMachine& View() { return *s.made.playMachine.view; }
    PlayMachineData& Data() { return *s.made.playMachine.controller->data; }
    InventoryController& Inventory() { return *s.made.controller->inventory; }
    UIDialogWindow& RefillDialog() { return *s.made.ui.dialogs->buyEnergyConfirmation; }
    engine::GameObject& Part(const std::string& path) {
        return test::RoomScene::Child(View().gameObject(), "Content/" + path);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on with a closed view.
    void OpenMachine() {
        s.TapInRoom(s.made.playMachine.machine->gameObject());
        ASSERT_TRUE(View().gameObject().activeSelf());
    }
    void TapPlay() { s.TapOn(Part("playScreen/playButtonImage")); }

    test::RoomScene s;
};

TEST_F(PlayMachineScene, AFullMachineShowsItselfOnWithAFullGaugeAndNoCountdown) {
    OpenMachine();
    EXPECT_TRUE(View().playScreen->activeSelf());
    EXPECT_FALSE(View().chooseGameScreen->activeSelf());
    // The sprite list is indexed by the battery count, so it needs an entry for each count from 0
    // to 10.
    EXPECT_EQ(View().bateriesAmount->sprite, View().baterySpriteList.at(10));
    EXPECT_EQ(View().nextBateryCounter->text, "");
    EXPECT_FALSE(Part("playScreen/NextBatteryLabel").activeSelf()) << "nothing to count down";
    EXPECT_EQ(View().playButtonImage->color.a, 255);
    auto* animator = s.made.playMachine.machine->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool(ConstAnimation::isTurnedOn));
    EXPECT_TRUE(animator->IsInState("on"));
}

TEST_F(PlayMachineScene, PlayLeadsToTheGamesAndTheViewReopensOnThePlayPanel) {
    // The timestamp follows the clock while the machine is full, so lowering the count here starts
    // a nearly whole interval.
    Data().BateriesAmount = 3;
    OpenMachine();
    EXPECT_EQ(View().bateriesAmount->sprite, View().baterySpriteList.at(3));
    EXPECT_EQ(View().nextBateryCounter->text, "9:59") << "a moment into a fresh interval";
    EXPECT_TRUE(Part("playScreen/NextBatteryLabel").activeSelf());
    TapPlay();
    EXPECT_FALSE(View().playScreen->activeSelf());
    EXPECT_TRUE(View().chooseGameScreen->activeSelf());
    // Checks the parents too: a button that is active itself would still be invisible under an
    // inactive panel.
    EXPECT_TRUE(Part("chooseGameScreen/Match3MiniGame").activeInHierarchy());
    EXPECT_TRUE(Part("chooseGameScreen/RunnerMiniGame").activeInHierarchy());
    s.TapInRoom(s.made.playMachine.machine->gameObject());  // a tap beside the panel closes it
    EXPECT_FALSE(View().gameObject().activeSelf());
    // The view was closed on the game list, so opening it has to switch both panels back.
    OpenMachine();
    EXPECT_TRUE(View().playScreen->activeSelf());
    EXPECT_FALSE(View().chooseGameScreen->activeSelf());
}

TEST_F(PlayMachineScene, AnEmptyMachineIsOffFadesPlayAndOffersTheRefill) {
    Data().BateriesAmount = 0;
    OpenMachine();
    s.Frames(2);
    // About 30 per cent of the full 255. The button only looks faded and still takes the tap that
    // opens the refill dialog.
    EXPECT_EQ(View().playButtonImage->color.a, 77);
    EXPECT_EQ(View().bateriesAmount->sprite, View().baterySpriteList.at(0));
    EXPECT_FALSE(s.made.playMachine.machine->GetComponent<engine::Animator>()->IsInState("on"));
    TapPlay();
    EXPECT_TRUE(RefillDialog().gameObject().activeSelf());
    EXPECT_TRUE(View().gameObject().activeSelf()) << "the dialog opens over the machine";
    // With no battery the tap must not move on to the game list.
    EXPECT_TRUE(View().playScreen->activeSelf());
}

TEST_F(PlayMachineScene, TheRefillWithTooFewGemsOpensTheGemStoreAndChangesNothing) {
    Data().BateriesAmount = 0;
    // One gem short of the price of ten.
    Inventory().Gems = 9;
    int storeAsked = 0;
    // The event is static and the handler refers to a local counter, so it has to be removed
    // before the test ends.
    auto token = UIIAPStore::OnNotEnoughMoney.Add([&] { ++storeAsked; });
    OpenMachine();
    TapPlay();
    s.TapOn(test::RoomScene::Child(RefillDialog().gameObject(), "Content/OkButton"));
    UIIAPStore::OnNotEnoughMoney.Remove(token);
    EXPECT_EQ(storeAsked, 1);
    EXPECT_EQ(Data().BateriesAmount, 0);
    EXPECT_EQ(Inventory().Gems, 9);
}

TEST_F(PlayMachineScene, TheRefillWithTenGemsFillsTheMachineAndStartsNoGame) {
    Data().BateriesAmount = 0;
    // Exactly the price, so the refill must accept an equal amount and leave zero gems.
    Inventory().Gems = 10;
    OpenMachine();
    TapPlay();
    s.TapOn(test::RoomScene::Child(RefillDialog().gameObject(), "Content/OkButton"));
    EXPECT_EQ(Data().BateriesAmount, 10);
    EXPECT_EQ(Inventory().Gems, 0);
    EXPECT_FALSE(RefillDialog().gameObject().activeSelf());
    EXPECT_TRUE(View().gameObject().activeSelf());
    EXPECT_EQ(engine::SceneManager::Current(), s.scene) << "no game starts by itself";
    // The record is written once per frame, so one frame has to pass before memory is dropped and
    // the record is loaded again.
    s.Frame();
    Save::Reset();
    EXPECT_EQ(Save::LoadPlayMachine()->BateriesAmount, 10) << "the next frame's save holds it";
}

TEST_F(PlayMachineScene, StartingAGameWritesTheSpentBatteryBeforeTheSceneChanges) {
    // Stays at -1 if the scene is never built, which no battery count in this test could be
    // mistaken for.
    int batteriesOnDisk = -1;
    // The builder runs during the scene change, so it sees the record as stored at that moment.
    // Ten batteries less the one spent gives 9; saving only after the change would still show 10
    // here.
    engine::SceneManager::Register("RunnerMiniGame", [&](engine::Scene&) {
        // What a player who quits during the game finds on the next start.
        Save::Reset();
        batteriesOnDisk = Save::LoadPlayMachine()->BateriesAmount;
    });
    OpenMachine();
    TapPlay();
    s.TapOn(Part("chooseGameScreen/RunnerMiniGame"));
    EXPECT_EQ(batteriesOnDisk, 9);
    EXPECT_EQ(engine::SceneManager::Current()->name(), "RunnerMiniGame");
}

TEST_F(PlayMachineScene, AGameWhoseSceneIsMissingIsLoggedAndCostsNothing) {
    // The test means nothing if the scene exists, so it stops here should one have been registered
    // under this name.
    ASSERT_FALSE(engine::SceneManager::IsRegistered("Match3MiniGame"));
    engine::LogCapture log;
    OpenMachine();
    TapPlay();
    s.TapOn(Part("chooseGameScreen/Match3MiniGame"));
    // Gives a late scene change or a late battery charge the chance to show before the checks.
    s.Frame();
    EXPECT_TRUE(log.Contains("PlayMachineController: there is no scene \"Match3MiniGame\""));
    EXPECT_EQ(Data().BateriesAmount, 10);
    EXPECT_EQ(engine::SceneManager::Current(), s.scene);
}

}  // namespace
