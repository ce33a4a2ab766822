// The desktop's test store: its settings file, a purchase confirmed or cancelled on its own
// screen, and a purchase paid for but not credited before the game quit, reported again at
// the next start and credited once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/TestStore.h"
#include "support/TempDataDir.h"

namespace {

using platform::PurchaseProcessingResult;
using platform::TestStore;

// Answers the store as the game would, writing down what it heard.
class Game final : public platform::StoreListener {
public:
    std::vector<std::string> heard;
    // Complete lets the store drop the purchase, while Pending makes it keep the purchase for a
    // later listener.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    platform::StoreController* controller = nullptr;

    void OnInitialized(platform::StoreController& c, platform::ExtensionProvider&) override {
        controller = &c;
        heard.push_back("initialised");
    }
    void OnInitializeFailed(platform::InitializationFailureReason reason) override {
        heard.push_back("failed " + platform::ToString(reason));
    }
    PurchaseProcessingResult ProcessPurchase(const platform::Product& p) override {
        heard.push_back("bought " + p.definition.id);
        return answer;
    }
    void OnPurchaseFailed(const platform::Product& p,
                          platform::PurchaseFailureReason reason) override {
        heard.push_back("not bought " + p.definition.id + " " + platform::ToString(reason));
    }
};

using Heard = std::vector<std::string>;

class TestStoreTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return (dir.Path() / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // a store reads it.
    void WriteSettings(const std::string& text) { std::ofstream(File("store.json")) << text; }
    // Starts a store on the two files in the test's own directory. A second call in the same test
    // finds the pending purchases the first store left behind. The one frame run here delivers the
    // set-up report and any purchase still owed, so a test can check both as soon as this returns.
    // The store keeps the listener's address, so the Game has to outlive the frames that report to
    // it.
    std::unique_ptr<TestStore> Start(Game& game) {
        auto store = std::make_unique<TestStore>(File("store.json"), File("pending.json"));
        // The last product is asked for although the settings below do not offer it, which gives
        // the tests an unavailable product.
        store->Initialize(&game, {{"gems10", "", platform::ProductType::Consumable},
                                  {"gold5k", "", platform::ProductType::Consumable},
                                  {"gems999", "", platform::ProductType::Consumable}});
        store->Tick();
        return store;
    }

    test::TempDataDir dir;
    // The second product has no title, so a title is optional, whereas a missing price and
    // currency make the file unusable in the failure cases below.
    const std::string kSettings = R"({"products": [
        {"id": "gems10", "price": "0,99", "currency": "EUR", "title": "10 gems"},
        {"id": "gold5k", "price": "2,99", "currency": "EUR"}]})";
};

TEST_F(TestStoreTest, ProductsTakeTheirPricesFromTheSettingsFile) {
    WriteSettings(kSettings);
    Game game;
    auto store = Start(game);
    ASSERT_EQ(game.heard, (Heard{"initialised"}));
    const platform::Product* gold = store->WithID("gold5k");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->availableToPurchase);
    // The price is text and is shown as written, decimal comma included.
    EXPECT_EQ(gold->metadata.localizedPriceString, "2,99");
    EXPECT_EQ(gold->metadata.isoCurrencyCode, "EUR");
    EXPECT_EQ(gold->definition.storeSpecificId, "gold5k");
    // A product that was asked for but is not offered still exists and is marked unavailable; an
    // id that was never asked for gives null.
    EXPECT_FALSE(store->WithID("gems999")->availableToPurchase) << "not offered by the store";
    EXPECT_EQ(store->WithID("gems25"), nullptr);
}

TEST_F(TestStoreTest, ABrokenOrRefusingSettingsFileFailsTheSetUp) {
    struct Case {
        const char* settings;
        const char* heard;
        // Error lines expected in the log: one for a file that cannot be used, none when a
        // readable file leads to the refusal.
        int errorLines;
    };
    // In turn: JSON cut off in the middle, a product without price and currency, a refusal
    // requested by the file itself, and a sound file that offers none of the three products Start
    // asks for.
    for (const Case& c :
         {Case{"{\"products\": [", "failed PurchasingUnavailable", 1},
          Case{R"({"products": [{"id": "gems10"}]})", "failed PurchasingUnavailable", 1},
          Case{R"({"failInitialisation": "NoProductsAvailable", "products": []})",
               "failed NoProductsAvailable", 0},
          Case{R"({"products": [{"id": "x", "price": "1", "currency": "EUR"}]})",
               "failed NoProductsAvailable", 0}}) {
        WriteSettings(c.settings);
        // Capturing begins before the store is built, so errors from its construction count as
        // well as those from Initialize.
        engine::LogCapture log;
        Game game;
        auto store = Start(game);
        EXPECT_EQ(game.heard, (Heard{c.heard})) << c.settings;
        int errors = 0;
        for (const auto& line : log.Lines())
            errors += line.level == engine::Log::Level::Error;
        EXPECT_EQ(errors, c.errorLines) << c.settings;
    }
}

TEST_F(TestStoreTest, APurchaseWaitsForThePlayerAndIsReportedInALaterFrame) {
    WriteSettings(kSettings);
    Game game;
    auto store = Start(game);
    store->InitiatePurchase(*store->WithID("gems10"));
    ASSERT_NE(store->asking(), nullptr);
    EXPECT_EQ(store->asking()->definition.id, "gems10");
    // The second request is turned down and does not replace the first question, so Confirm below
    // still pays for gems10.
    store->InitiatePurchase(*store->WithID("gold5k"));  // while the first is still asked
    store->Confirm();
    EXPECT_EQ(store->pending().size(), 1u) << "kept from the moment it is paid for";
    // Confirm only records the payment; the listener hears nothing until the next frame.
    EXPECT_EQ(game.heard, (Heard{"initialised"}));
    store->Tick();
    // Reports come in the order they arose: the refusal was queued before the player confirmed the
    // first purchase.
    EXPECT_EQ(game.heard,
              (Heard{"initialised", "not bought gold5k ExistingPurchasePending", "bought gems10"}));
    EXPECT_TRUE(store->pending().empty()) << "the game answered Complete";

    store->InitiatePurchase(*store->WithID("gold5k"));
    // Cancelling is reported as a failed purchase and leaves nothing in the pending list, since
    // nothing was paid.
    store->Cancel();
    store->Tick();
    EXPECT_EQ(game.heard.back(), "not bought gold5k UserCancelled");
    EXPECT_TRUE(store->pending().empty());
}

TEST_F(TestStoreTest, APurchasePaidBeforeTheGameQuitIsCreditedOnceAtTheNextStart) {
    WriteSettings(kSettings);
    {
        // The inner block destroys the store with the purchase still unreported, so only the
        // pending file carries it over to the next start.
        Game game;
        auto store = Start(game);
        store->InitiatePurchase(*store->WithID("gold5k"));
        store->Confirm();
        // The game quits before the next frame: it never heard of the purchase.
    }
    Game next;
    auto store = Start(next);
    // Start runs a single frame, so the set-up and the leftover purchase are both reported in it,
    // in that order.
    EXPECT_EQ(next.heard, (Heard{"initialised", "bought gold5k"}));
    // Setting a listener makes the store report what is still pending, and here the Complete
    // answer has already emptied that list. Two more frames must add nothing to the two reports
    // heard so far.
    store->SetListener(&next);  // a new manager in the next scene
    store->Tick();
    store->Tick();
    EXPECT_EQ(next.heard.size(), 2u) << "credited once";

    Game third;
    // The second store is still alive at this point, so the credited purchase must have left the
    // file when it was answered, not when the store was destroyed.
    auto again = Start(third);
    again->Tick();
    EXPECT_EQ(third.heard, (Heard{"initialised"}));
}

TEST_F(TestStoreTest, APurchaseTheGameKeepsPendingIsReportedToTheNextListener) {
    WriteSettings(kSettings);
    Game game;
    // With this answer the purchase has been reported but stays in the pending list.
    game.answer = PurchaseProcessingResult::Pending;
    auto store = Start(game);
    store->InitiatePurchase(*store->WithID("gems10"));
    store->Confirm();
    store->Tick();
    EXPECT_EQ(game.heard.back(), "bought gems10");
    EXPECT_EQ(store->pending().size(), 1u);
    // A frame without a listener must neither fail nor lose the purchase.
    store->SetListener(nullptr);
    store->Tick();
    Game room;
    // The new listener gets the purchase but no set-up report, because the store was initialised
    // long before. Its default answer is Complete, which empties the pending list.
    store->SetListener(&room);
    store->Tick();
    EXPECT_EQ(room.heard, (Heard{"bought gems10"}));
    EXPECT_TRUE(store->pending().empty());
}

}  // namespace
