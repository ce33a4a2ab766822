/*
 * Runs an InventoryController inside a scene with a settable clock and checks buying, food stock,
 * daily rewards and how pets survive a save. Balances, stock and streak are public fields: tests
 * set them directly, call a method, then read them back along with the static events and the log.
 * Prices and rewards are judged against the scene's inventory and clock, so a scene must exist
 * before they are asked about. Handlers on the static events are removed by token in the test that
 * added them. The last two tests go through saved data: one reloads it, the other writes a file
 * before any controller exists.
 */
#include <gtest/gtest.h>

#include "core/AnimalSO.h"
#include "core/FoodItemSO.h"
#include "engine/Log.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"

#include <cmath>
#include <limits>
#include "support/ControllerScene.h"
#include "support/SaveFixtures.h"
#include "support/TestClock.h"

#include <filesystem>
#include <set>

#include "engine/Scene.h"
#include "persistence/SaveEncoder.h"

namespace {

constexpr double kDay = 86400;
// The log test below shows this instant as 00:00:00, so adding or subtracting multiples of kDay
// lands on day boundaries again.
constexpr double kToday = test::kMidnight;

std::shared_ptr<FoodItemSO> Food(int price, bool gems) {
    auto food = std::make_shared<FoodItemSO>();
    food->name = "Fish";
    food->price = price;
    food->isDiamondPrice = gems;
    return food;
}

TEST(InventoryTest, NewPlayerStartsWithTheInitialPurseAndIsOfferedBothEvents) {
    std::vector<std::string> events;
    // The events are static, so handlers can be added before a scene exists and would outlive it.
    // They capture the local vector by reference and must come off before it is destroyed.
    auto a = InventoryController::OnFirstEnter.Add([&] { events.push_back("first"); });
    auto b = InventoryController::OnDailyRewardAwailable.Add(
        [&](InventoryController*) { events.push_back("daily"); });
    {
        ControllerScene s;
        EXPECT_EQ(s.inventory->Gold, 1000);
        EXPECT_EQ(s.inventory->Gems, 50);
        EXPECT_EQ(s.inventory->DailyLoginsStreek, 0);
        EXPECT_EQ(s.inventory->LastDailyRewardTimestamp, 0);
        EXPECT_TRUE(events.empty()) << "raised before the first frame, not when created";
        s.Frame();
    }
    InventoryController::OnFirstEnter.Remove(a);
    InventoryController::OnDailyRewardAwailable.Remove(b);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "daily"}));
}

// The comparison is inclusive: 1000 gold buys a price of 1000 and 999 does not. IsAbleToBuy takes
// no arguments, so it finds the balance through the scene's inventory.
TEST(InventoryTest, IsAbleToBuyAtExactlyThePriceAndGemPricesLookAtGems) {
    ControllerScene s;
    auto gold = Food(1000, false);
    auto gems = Food(50, true);
    s.inventory->Gold = 1000;
    EXPECT_TRUE(gold->IsAbleToBuy());
    s.inventory->Gold = 999;
    EXPECT_FALSE(gold->IsAbleToBuy());
    s.inventory->Gems = 50;
    EXPECT_TRUE(gems->IsAbleToBuy()) << "999 gold does not matter for a gem price";
    s.inventory->Gems = 49;
    EXPECT_FALSE(gems->IsAbleToBuy());
}

TEST(InventoryTest, FoodStockBuysConsumesAndForgetsEmptyKeys) {
    ControllerScene s;
    auto fish = Food(30, false);
    int goldEvents = 0;
    auto token = InventoryController::OnGoldAmountChange.Add([&] { ++goldEvents; });
    s.inventory->Gold = 40;
    // 40 - 30 leaves 10, which is below the price, so the second Buy must leave gold, stock and
    // the event count as they are.
    fish->Buy();
    EXPECT_EQ(s.inventory->Gold, 10);
    EXPECT_EQ(s.inventory->FoodCount("Fish"), 1);
    fish->Buy();  // 10 gold left: nothing changes, no event
    EXPECT_EQ(s.inventory->FoodCount("Fish"), 1);
    EXPECT_EQ(goldEvents, 1);
    // An amount of 0 changes nothing. Negative amounts take stock away, and a count that reaches 0
    // must not stay in the map as a zero entry.
    s.inventory->AddItem(fish.get(), 0);
    EXPECT_EQ(s.inventory->FoodCount("Fish"), 1);
    s.inventory->AddItem(fish.get(), -1);  // eaten: the last portion takes the key away
    EXPECT_TRUE(s.inventory->foodInventory.empty());
    s.inventory->AddItem(fish.get(), -1);  // none in stock: no key left behind
    EXPECT_TRUE(s.inventory->foodInventory.empty());
    InventoryController::OnGoldAmountChange.Remove(token);
}

TEST(InventoryTest, CurrencyEventsOnlyForNonZeroAmounts) {
    ControllerScene s;
    int gems = 0;
    auto token = InventoryController::OnGemsAmountChange.Add([&] { ++gems; });
    s.inventory->AddGems(0);
    EXPECT_EQ(gems, 0);
    // The initial purse is 50 gems, so this empties it. Spending raises the same event as earning;
    // only a zero amount stays silent.
    s.inventory->AddGems(-50);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(s.inventory->Gems, 0);
    // Starting from 0 gems, a total of 1 after both calls means the false result paid nothing and
    // the true one paid a single gem.
    s.inventory->AdsGemsReward(false);
    s.inventory->AdsGemsReward(true);
    EXPECT_EQ(s.inventory->Gems, 1);
    InventoryController::OnGemsAmountChange.Remove(token);
}

TEST(InventoryTest, BuyingAPetAddsItOnceUnderItsId) {
    ControllerScene s;
    AnimalSO cat;
    cat.name = "TabbyCat";
    cat.price = 300;
    // The pet's ID is the clock reading at purchase, and it is also the map key. The clock is not
    // moved between the two calls, so the second pet collides with the first and the first stays,
    // while the price is taken each time: 1000 - 600 = 400 gold.
    s.inventory->AddItem(&cat, "Мурка", true);
    s.inventory->AddItem(&cat, "Twin", false);  // the same clock reading: the same ID
    ASSERT_EQ(s.inventory->petsInventory.size(), 1u);
    const PetData& pet = *s.inventory->petsInventory.begin()->second;
    EXPECT_EQ(pet.Name, "Мурка");
    EXPECT_EQ(pet.AnilalSOName, "TabbyCat");
    EXPECT_EQ(pet.ID, s.clock->Now());
    EXPECT_EQ(s.inventory->Gold, 1000 - 300 - 300) << "the second purchase was paid for";
    std::vector<AnimalSO*> clicked;
    auto token = InventoryController::OnPetBuyClick.Add([&](AnimalSO* a) { clicked.push_back(a); });
    // Buy on an animal announces the click and hands over the AnimalSO itself; the comparison is
    // by pointer, so a copy would not pass.
    cat.Buy();
    InventoryController::OnPetBuyClick.Remove(token);
    EXPECT_EQ(clicked, std::vector<AnimalSO*>{&cat});
}

// Claims the reward on the given days (offsets from kToday, in seconds) and returns the
// gold and gems paid by each claim.
struct Claim {
    double at;
    int gold;
    int gems;
};

TEST(DailyRewardTest, DaysGoOneOneTwoThreeAndResetAfterAMissedDay) {
    ControllerScene s(kToday + 3600);
    // Days are calendar days, not spans of 24 hours. The second claim comes 82810 seconds after
    // the first, about 23 hours, and still counts as the next day. The gap before the tenth claim
    // is 172796 seconds, just under 48 hours, yet a whole calendar day was skipped, so the streak
    // starts over.
    std::vector<Claim> claims = {
        {kToday + 3600, 100, 0},
        {kToday + kDay + 10, 100, 0},  // streak 0 twice: day 1 twice
        {kToday + 2 * kDay + 1, 200, 0},
        {kToday + 3 * kDay + 1, 300, 0},
        {kToday + 4 * kDay + 5, 0, 1},
        {kToday + 5 * kDay + 5, 0, 2},
        {kToday + 6 * kDay + 5, 0, 3},
        {kToday + 7 * kDay + 5, 0, 10},    // day 7, nothing to improve
        {kToday + 8 * kDay + 5, 100, 0},   // the week starts again
        {kToday + 10 * kDay + 1, 100, 0},  // a missed day: day 1...
        {kToday + 11 * kDay + 1, 100, 0},
        {kToday + 12 * kDay + 1, 200, 0},  // ...twice, then 2
    };
    for (const Claim& c : claims) {
        s.clock->SetNow(c.at);
        // Balances add up over the whole list, so each claim is measured against a snapshot taken
        // just before it.
        int gold = s.inventory->Gold, gems = s.inventory->Gems;
        ASSERT_FALSE(s.inventory->IsTodayDailyRewardReceived()) << c.at;
        s.inventory->AddDailyReward();
        EXPECT_EQ(s.inventory->Gold - gold, c.gold) << c.at;
        EXPECT_EQ(s.inventory->Gems - gems, c.gems) << c.at;
        s.inventory->AddDailyReward();  // a second claim the same day pays nothing
        EXPECT_EQ(s.inventory->Gold - gold, c.gold);
    }
    // Three claims follow the missed day, but the streak ends at 2: the claim after a gap leaves
    // it at 0, and the next two raise it to 1 and 2.
    EXPECT_EQ(s.inventory->DailyLoginsStreek, 2);
}

// A reward counts as today's when its timestamp is greater than today's midnight, with no upper
// limit. It counts as yesterday's when it lies strictly between the two midnights. A timestamp of
// exactly kToday therefore belongs to neither day.
TEST(DailyRewardTest, MidnightBoundsAreStrict) {
    ControllerScene s(kToday + 100);
    struct Case {
        double last;
        bool today;
        bool yesterday;
    } cases[] = {
        {kToday, false, false},  // paid at exactly 00:00 today: not today
        {kToday + 0.001, true, false},
        {kToday - kDay, false, false},  // exactly 00:00 yesterday: not yesterday
        {kToday - kDay + 0.001, false, true},
        {kToday - 0.001, false, true},
        {kToday + 5 * kDay, true, false},  // the clock was set back: counts as today
    };
    for (const Case& c : cases) {
        s.inventory->LastDailyRewardTimestamp = c.last;
        EXPECT_EQ(s.inventory->IsTodayDailyRewardReceived(), c.today) << c.last - kToday;
        EXPECT_EQ(s.inventory->IsYeserdayDailyRewardReceived(), c.yesterday) << c.last - kToday;
    }
}

TEST(DailyRewardTest, LogsTheDaysLinedUp) {
    ControllerScene s(kToday + 100);
    // One hour before midnight is 23:00 yesterday, so the streak continues and the stored 2 is
    // returned unchanged.
    s.inventory->LastDailyRewardTimestamp = kToday - 3600;
    s.inventory->DailyLoginsStreek = 2;
    engine::LogCapture log;
    EXPECT_EQ(s.inventory->GetDailyRewardStreek(), 2);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Reward today     = 12/23/2025 00:00:00",
                                                     "Reward yesterday = 12/22/2025 00:00:00",
                                                     "Reward received  = 12/22/2025 23:00:00"}));
    // Emptied so that the next check sees just the lines of the claim. The logged day is the
    // streak before the update, and the field then moves on to 3.
    log.Clear();
    s.inventory->AddDailyReward();
    EXPECT_TRUE(log.Contains("Reward DAY 2"));
    EXPECT_EQ(s.inventory->DailyLoginsStreek, 3);
}

TEST(DailyRewardTest, ADayOutsideTheWeekIsAnErrorAndPaysNothing) {
    ControllerScene s(kToday + 100);
    // Yesterday's timestamp is needed here: without it the streak would restart at 0 and the bad
    // day number would never be reached.
    s.inventory->LastDailyRewardTimestamp = kToday - 3600;
    s.inventory->DailyLoginsStreek = -3;
    int gold = s.inventory->Gold, gems = s.inventory->Gems;
    try {
        s.inventory->AddDailyReward();
        FAIL() << "a negative day must fail";
    } catch (const InvalidProgramError& e) {
        EXPECT_STREQ(e.what(), "Reward InventoryController.AddDailyReward WHY day No = -3");
    }
    // The streak is raised before the day is looked up, and the payment and timestamp come after
    // it. The exception falls in between, so the streak is the one field that changes.
    EXPECT_EQ(s.inventory->DailyLoginsStreek, -2) << "the streak was already updated";
    EXPECT_EQ(s.inventory->Gold, gold);
    EXPECT_EQ(s.inventory->Gems, gems);
    EXPECT_EQ(s.inventory->LastDailyRewardTimestamp, kToday - 3600);
}

}  // namespace

namespace {

TEST(InventoryTest, APetWithANonNumberIdIsKeptThroughASaveAndALoad) {
    ControllerScene s;
    auto odd = std::make_shared<PetData>("TabbyCat", "Odd", false);
    // NaN compares false with every number, so a map ordered by plain less-than would treat it as
    // equal to 5 and drop the second pet. PetStore's ordering has to give NaN a place of its own.
    odd->ID = std::numeric_limits<double>::quiet_NaN();
    auto plain = std::make_shared<PetData>("ShibaDog", "Rex", false);
    plain->ID = 5;
    s.inventory->petsInventory.emplace(odd->ID, odd);
    s.inventory->petsInventory.emplace(plain->ID, plain);
    ASSERT_EQ(s.inventory->petsInventory.size(), 2u);
    s.Frame();
    // The pets went in before the frame. Resetting here makes the checks depend on what LoadGame
    // returns, not on the store filled above.
    Save::Reset();
    auto save = Save::LoadGame();
    ASSERT_TRUE(save && save->playerData);
    PetStore loaded;
    for (const auto& pet : save->playerData->inventoryPets)
        loaded.emplace(pet->ID, pet);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at(5.0)->Name, "Rex");
    // NaN is not equal to itself, so it is looked for at both ends; the test does not fix whether
    // it sorts first or last.
    EXPECT_TRUE(std::isnan(loaded.begin()->first) || std::isnan(std::prev(loaded.end())->first));
}

}  // namespace

namespace {

// Two pets of a save with the same ID are both the player's: both load, the later one under a
// fresh ID, and both are in the next save. One record listed twice stays one pet.
TEST(InventoryTest, PetsSharingAnIdInASaveAreBothKept) {
    test::TempDataDir dir;
    test::FakeGame game = test::MakeGame(0, 1);
    auto first = game.AddPet("TabbyCat", "First", 1735000000.5);
    // A copy has the same ID but is a separate record, unlike the repeated pointer to first in the
    // list below.
    auto second = std::make_shared<PetData>(*first);
    second->Name = "Second";
    GameSaveData saved;
    saved.playerData = std::make_shared<PlayerData>(game);
    saved.playerData->inventoryPets = {first, second, first};
    SaveEncoder encoder;
    std::filesystem::create_directories(dir.SavesDir());
    test::WriteFile(dir.SaveFile("data"), encoder.Encode(saved));

    engine::LogCapture log;
    engine::ScopedFakeClock clock(test::kMidnight);
    engine::Scene scene("Inventory");
    InventoryController* inventory = nullptr;
    {
        engine::BuildScope build(scene);
        // The load happens while the controller is built, so the save file must already be on
        // disk. No frame is run before the pets are checked.
        inventory = scene.CreateGameObject("Inventory")->AddComponent<InventoryController>();
    }
    ASSERT_EQ(inventory->petsInventory.size(), 2u);
    std::set<std::string> names;
    for (const auto& [id, pet] : inventory->petsInventory) {
        // The replacement ID must be written into the pet as well as used as its key, or the two
        // would disagree.
        EXPECT_EQ(id, pet->ID);
        names.insert(pet->Name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"First", "Second"}));
    // One message is expected for three entries: the clash between First and Second is reported,
    // the repeated First is not.
    int told = 0;
    for (const std::string& line : log.Texts())
        told += line.find("two pets have the ID") != std::string::npos;
    EXPECT_EQ(told, 1);
    scene.Unload();
}

}  // namespace
