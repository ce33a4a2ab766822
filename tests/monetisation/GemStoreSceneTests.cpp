// The gem store in the room as the game builds it, with the desktop's test store: price
// labels, "N / A" without a set-up store, one purchase per press however often it opened,
// what each product credits, and a purchase paid for in an earlier run credited once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controllers/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "monetisation/IAPManager.h"
#include "monetisation/UIIAPStore.h"
#include "monetisation/Yieldora.h"
#include "persistence/PlayMachineData.h"
#include "platform/TestAdvertService.h"
#include "platform/TestStore.h"
#include "platform/TestStoreScreen.h"
#include "playmachine/PlayMachine.h"
#include "playmachine/PlayMachineController.h"
#include "playmachine/UIPlayMachine.h"
#include "support/RoomScene.h"
#include "ui/UIDialogWindow.h"
#include "views/UIDialogsManager.h"

namespace {

using YieldoraTool::IAPManager;
namespace ui = engine::ui;

// The tests press the store's own buttons, confirm on the test store's screen and compare the
// gems, the gold and the log with what they were before. One fixture builds the room and offers
// the helpers, and its parametrised form runs the same purchase for each product. The failing
// store and the pending purchase build their rooms themselves, because their files must be on disk
// before the store starts. Log lines are counted rather than just looked for, so that a purchase
// handled twice shows.
class GemStoreScene : public ::testing::Test {
protected:
    UIIAPStore& Store() { return *s.made.monetisation.store; }
    InventoryController& Inventory() { return *s.made.controller->inventory; }
    platform::TestStore& TestStore() {
        // The current service has to be the test store; for any other kind the cast throws
        // std::bad_cast.
        return dynamic_cast<platform::TestStore&>(platform::PurchasingService::Current());
    }
    std::string Label(ui::Button* button) {
        return button->gameObject().GetComponentInChildren<ui::Text>()->text;
    }
    void OpenWithTheGemButton() {
        s.TapOn(*s.made.monetisation.gemStoreButton);
        ASSERT_TRUE(Store().gameObject().activeSelf());
    }
    // Buys through the store's button and the test store's own Buy.
    void Buy(ui::Button* button) {
        s.TapOn(button->gameObject());
        // The confirmation screen needs a frame to appear after the press, and the two frames
        // after the confirmation let the purchase be credited before the caller compares balances.
        s.Frame();
        auto* screen = s.scene->FindObjectOfType<platform::TestStoreScreen>();
        ASSERT_TRUE(screen->isShowing());
        s.TapOn(screen->buyButton()->gameObject());
        s.Frames(2);
    }

    // Constructed ahead of the room, so lines logged during the store's set-up are captured too.
    engine::LogCapture log;
    test::RoomScene s;
};

TEST_F(GemStoreScene, EachProductButtonShowsItsOwnPriceAndCurrency) {
    OpenWithTheGemButton();
    struct Expected {
        ui::Button* button;
        const char* label;
    };
    for (auto [button, label] :
         {Expected{Store().button10Gem, "0.99 USD"}, Expected{Store().button25Gem, "1.99 USD"},
          Expected{Store().button100Gem, "4.99 USD"}, Expected{Store().button250Gem, "9.99 USD"},
          Expected{Store().button5kGold, "2.99 USD"}}) {
        EXPECT_EQ(Label(button), label) << button->gameObject().name();
        EXPECT_TRUE(button->interactable);
    }
}

// What pressing a product's button and confirming credits, and the one line it logs.
struct PurchaseCase {
    const char* product;
    // The cases are made before any room exists, so a case names its button by a pointer to
    // member, which the test applies to the store of its own scene.
    ui::Button* UIIAPStore::*button;
    // What is added to the balance, not the balance afterwards; 0 means that it must stay as it
    // was.
    int gems;
    int gold;
};

class GemStorePurchase : public GemStoreScene,
                         public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(GemStorePurchase, CreditsWhatTheProductGrantsAndLogsOnlyThePassLine) {
    const PurchaseCase& c = GetParam();
    const int gems = Inventory().Gems, gold = Inventory().Gold;
    OpenWithTheGemButton();
    Buy(Store().*c.button);
    EXPECT_EQ(Inventory().Gems, gems + c.gems) << c.product;
    EXPECT_EQ(Inventory().Gold, gold + c.gold) << c.product;
    // The closing quote belongs to the searched text: without it, 'gems10 would also match the
    // line for 'gems100'.
    EXPECT_EQ(log.Count(std::string("ProcessPurchase: PASS. Product: '") + c.product + "'"), 1);
    EXPECT_EQ(log.Count("ProcessPurchase: FAIL"), 0);
    EXPECT_TRUE(TestStore().pending().empty()) << "answered complete";
}

INSTANTIATE_TEST_SUITE_P(
    Products, GemStorePurchase,
    ::testing::Values(PurchaseCase{"gems10", &UIIAPStore::button10Gem, 10, 0},
                      PurchaseCase{"gems25", &UIIAPStore::button25Gem, 25, 0},
                      PurchaseCase{"gems100", &UIIAPStore::button100Gem, 100, 0},
                      PurchaseCase{"gems250", &UIIAPStore::button250Gem, 250, 0},
                      PurchaseCase{"gold5k", &UIIAPStore::button5kGold, 0, 5000}));

TEST_F(GemStoreScene, ReopeningLeavesOneHandlerPerButtonAndOneAdvertPerPress) {
    // Opening must not pile up handlers. With the opening after this loop the store has opened
    // four times, so a handler added at each would log the purchase four times for one press.
    for (int i = 0; i < 3; ++i) {
        Store().Open();
        s.Frame();
        Store().Close();
    }
    // Six frames more than the load takes, so that the advert button can be pressed below.
    s.Frames(int(platform::TestAdvertService::kLoadSeconds * 60) + 6);
    OpenWithTheGemButton();
    s.TapOn(Store().button10Gem->gameObject());
    EXPECT_EQ(log.Count("Purchasing product asychronously: 'gems10'"), 1);
    // Ends the purchase without credit, so that the advert can be tried next.
    TestStore().Cancel();

    ASSERT_TRUE(Store().buttonADS->interactable) << "an advert is ready";
    s.TapOn(Store().buttonADS->gameObject());
    s.Frames(int(platform::TestAdvertService::kAdvertSeconds * 60) + 4);
    EXPECT_EQ(log.Count("RewardComplete"), 1) << "one advert";
    // Read after the advert has ended but before the reward is accepted, so the one gem can only
    // come from that OK.
    const int gems = Inventory().Gems;
    s.TapOn(s.made.ui.dialogs->rewardAdsConfirmation->OkButton->gameObject());
    EXPECT_EQ(Inventory().Gems, gems + 1);
}

TEST_F(GemStoreScene, AProductTheGameDoesNotKnowIsFinishedWithoutCredit) {
    const int gems = Inventory().Gems, gold = Inventory().Gold;
    platform::Product unknown;
    unknown.definition.id = "gems999";
    // No button sells this product, so it is handed over directly. It is still answered complete,
    // because a purchase that is not would stay pending with the store.
    EXPECT_EQ(s.made.monetisation.yieldora->IAP->ProcessPurchase(unknown),
              platform::PurchaseProcessingResult::Complete);
    EXPECT_EQ(Inventory().Gems, gems);
    EXPECT_EQ(Inventory().Gold, gold);
    EXPECT_EQ(log.Count("ProcessPurchase: FAIL. Unrecognized product: 'gems999'"), 1);
}

TEST_F(GemStoreScene, ARestoreOffApplesPlatformsLogsThatItIsNotSupported) {
    s.made.monetisation.yieldora->IAP->RestorePurchases();
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = " +
                             platform::PlatformName()));
}

TEST_F(GemStoreScene, TooFewGemsForTheRefillOpenTheStoreInPlaceOfTheMachine) {
    // With no batteries left the play button offers a refill for gems instead of a game, and nine
    // gems do not cover it.
    s.made.playMachine.controller->data->BateriesAmount = 0;
    Inventory().Gems = 9;
    s.TapInRoom(s.made.playMachine.machine->gameObject());
    s.TapOn(test::RoomScene::Child(s.made.playMachine.view->gameObject(),
                                   "Content/playScreen/playButtonImage"));
    UIDialogWindow& refill = *s.made.ui.dialogs->buyEnergyConfirmation;
    ASSERT_TRUE(refill.gameObject().activeSelf());
    s.TapOn(refill.OkButton->gameObject());
    // Accepting the refill swaps windows and nothing else: the dialog and the machine close, the
    // store opens, and neither gems nor batteries change.
    EXPECT_TRUE(Store().gameObject().activeSelf());
    EXPECT_FALSE(refill.gameObject().activeSelf());
    EXPECT_FALSE(s.made.playMachine.view->gameObject().activeSelf());
    EXPECT_EQ(Inventory().Gems, 9);
    EXPECT_EQ(s.made.playMachine.controller->data->BateriesAmount, 0);
}

// A store whose set-up fails: its settings file refuses, or cannot be read.
struct FailingSettings {
    // Only names the case in a failure message.
    const char* what;
    const char* text;
    // How many error lines the test store itself writes: none when a readable file refuses the
    // set-up, one when the file cannot be parsed.
    int errorLines;
};

class FailingStoreScene : public ::testing::TestWithParam<FailingSettings> {};

TEST_P(FailingStoreScene, EveryProductReadsNAAndTheAdvertStillWorks) {
    engine::LogCapture log;
    // The files and the store have to be in place before the room's store is set up, so they are
    // prepared in the function given to the room. GetParam is static, which is why the lambda
    // captures nothing.
    test::RoomScene s([] {
        const std::string dir = engine::Paths::PersistentDataPath();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the store is given the path.
        std::ofstream(dir + "/store.json") << GetParam().text;
        platform::PurchasingService::Set(
            std::make_shared<platform::TestStore>(dir + "/store.json", dir + "/pending.json"));
    });
    s.Frames(int(platform::TestAdvertService::kLoadSeconds * 60) + 6);
    UIIAPStore& store = *s.made.monetisation.store;
    s.TapOn(*s.made.monetisation.gemStoreButton);
    for (ui::Button* button : {store.button10Gem, store.button25Gem, store.button100Gem,
                               store.button250Gem, store.button5kGold}) {
        EXPECT_EQ(button->gameObject().GetComponentInChildren<ui::Text>()->text, "N / A");
        EXPECT_FALSE(button->interactable);
    }
    // Adverts come from a service of their own, so a store that failed leaves this button working.
    EXPECT_TRUE(store.buttonADS->interactable);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == engine::Log::Level::Error && line.text.starts_with("Test store");
    EXPECT_EQ(errors, GetParam().errorLines) << GetParam().what;
    // Both cases end with the same reason: the first file states it, and the unreadable one leads
    // to it as well.
    EXPECT_TRUE(
        log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FailingStoreScene,
    ::testing::Values(
        FailingSettings{"refuses",
                        R"({"failInitialisation": "PurchasingUnavailable", "products": []})", 0},
        FailingSettings{"broken", "{ broken", 1}));

// A purchase paid for before the game quit, still pending with the store.
TEST(PendingPurchaseScene, IsCreditedOnceAtTheNextStart) {
    engine::LogCapture log;
    test::RoomScene s([] {
        // Leaves one paid purchase of 25 gems for the store to find when it starts, as an earlier
        // run would have.
        std::ofstream(engine::Paths::PersistentDataPath() + "/.teststore-pending.json")
            << R"({"next": 2, "pending": {"test-1": "gems25"}})";
    });
    s.Frames(3);
    // The room starts with 50 gems, so one credit makes 75, while a second would make 100.
    EXPECT_EQ(s.made.controller->inventory->Gems, 50 + 25);
    EXPECT_EQ(log.Count("ProcessPurchase: PASS. Product: 'gems25'"), 1);
    auto& store = dynamic_cast<platform::TestStore&>(platform::PurchasingService::Current());
    // An emptied list is what keeps the purchase from being credited again at a later start.
    EXPECT_TRUE(store.pending().empty());
}

}  // namespace
