/*
 * Checks the daily reward as the player meets it: whether its view opens by itself, how it draws
 * the seven days and what a tap on OK gives. A callback fills in the inventory while the scene is
 * made, since the view decides at the start whether a reward is due. The tests then tap the
 * buttons and read gold, gems, furniture styles and pets back from the inventory and the item
 * containers. The last two follow a new player, for whom the shelter and the reward are open
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoomViewsScene.h"
#include "core/GameConfigRepo.h"
#include "core/PetsRepo.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ObjectLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "inventory/InventoryController.h"
#include "room/DeliveryBox.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"
#include "support/SdlEvents.h"
#include "views/UIDailyReward.h"
#include "views/UINewItemView.h"
#include "views/UISetPetData.h"
#include "views/UIShelter.h"
#include "views/UIShopItemDisplay.h"
#include "views/UIShopSection.h"

namespace test {
namespace {

using Rewards = std::vector<UIDailyReward::Reward>;
// The shade goes through the engine's conversion to a byte, because Week compares the images by
// their byte channels.
const std::uint8_t kGrey = engine::Color::ToByte(UIDailyReward::kGreyedDay);

// How the view draws the week: "A" for today, "p" for a day passed, "g" for a greyed day.
std::string Week(const UIDailyReward& view) {
    std::string week;
    for (const UIDailyReward::Reward& day : view.ImageDays) {
        const engine::Color32 c = day.image->color;
        const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
        const bool grey = c.r == kGrey && c.g == kGrey && c.b == kGrey && c.a == 255;
        // The picture and the colour have to fit together. An active picture drawn grey, for
        // example, gives '?', so a failure shows which day is wrong. A player on the fourth day
        // reads as "pppAggg": three passed, today, three still to come.
        if (day.image->sprite == day.active && white)
            week += 'A';
        else if (day.image->sprite == day.inactive && white)
            week += 'p';
        else if (day.image->sprite == day.inactive && grey)
            week += 'g';
        else
            week += '?';
    }
    return week;
}

// Every style of every piece out of the locked state but one of the pet bed's.
void LeaveOneLockedStyle() {
    for (const auto& container : ItemsController::GetAllItems())
        for (std::size_t i = 0; i < container->Data->ids.size(); ++i)
            if (container->Data->states[i] == ImprovableItemsData::ItemStates::Locked)
                container->Data->states[i] = ImprovableItemsData::ItemStates::Unlocked;
    // The last style of the pet bed is locked whatever state it had, so exactly one locked style
    // is left and a test knows which one the seventh day must give.
    ItemsController::FindContainer("PetBed")->Data->states.back() =
        ImprovableItemsData::ItemStates::Locked;
}

// lastReward is a distance back from midnight and not a timestamp: 3600 is 23:00 on the evening
// before, and kDay + 3600 is 23:00 one day earlier, which leaves a day without a reward in
// between.
struct StreakCase {
    const char* name;
    int streak;
    double lastReward;  // seconds before today's midnight; 0: never
    const char* week;
    int gold, gems;         // paid by OK
    bool nothingToImprove;  // every furniture style already out of the locked state
};

class DailyRewardDays : public ::testing::TestWithParam<StreakCase> {};

TEST_P(DailyRewardDays, ShowTheDayDueAndOkPaysIt) {
    const StreakCase& c = GetParam();
    const double midnight = kMidnight;
    RoomViewsScene s([&](InventoryController& inv) {
        inv.DailyLoginsStreek = c.streak;
        // Zero has to stay zero: midnight - 0 would be a reward received today and not one never
        // received.
        inv.LastDailyRewardTimestamp = c.lastReward > 0 ? midnight - c.lastReward : 0;
        inv.Gold = 1000;
        inv.Gems = 50;
        if (c.nothingToImprove) {
            // The helper spares one style of the pet bed, and the next statement unlocks that one
            // as well. With no style left to give, the seventh day pays gems.
            LeaveOneLockedStyle();
            ItemsController::FindContainer("PetBed")->Data->states.back() =
                ImprovableItemsData::ItemStates::Unlocked;
        }
    });
    UIDailyReward& view = *s.made.roomViews.dailyReward;
    ASSERT_TRUE(RoomViewsScene::Shown(&view)) << "opens by itself while the reward is due";
    EXPECT_EQ(Week(view), c.week);
    s.Tap(view.OkButton);
    EXPECT_FALSE(RoomViewsScene::Shown(&view));
    EXPECT_EQ(s.inventory().Gold, 1000 + c.gold);
    EXPECT_EQ(s.inventory().Gems, 50 + c.gems);
    EXPECT_TRUE(s.inventory().IsTodayDailyRewardReceived());
}

// The streak counts the days already rewarded, so 3 makes the fourth day today's and 6 the
// seventh. A streak of 7 has no eighth day and begins again at the first, and so does a streak of
// 5 after a missed day.
INSTANTIATE_TEST_SUITE_P(
    Streaks, DailyRewardDays,
    ::testing::Values(
        StreakCase{"NewPlayer", 0, 0, "Agggggg", GameConfigRepo::day1GoldAmount, 0, false},
        StreakCase{"FourthDay", 3, 3600, "pppAggg", 0, GameConfigRepo::day4GemAmount, false},
        StreakCase{"AWeekDoneStartsOver", 7, 3600, "Agggggg", GameConfigRepo::day1GoldAmount, 0,
                   false},
        StreakCase{"AMissedDayStartsOver", 5, kDay + 3600, "Agggggg",
                   GameConfigRepo::day1GoldAmount, 0, false},
        StreakCase{"SeventhDayWithNothingToImprove", 6, 3600, "ppppppA", 0,
                   GameConfigRepo::day7AlterGemAmount, true}),
    [](const auto& info) { return std::string(info.param.name); });

// On the seventh day with a style still locked, the style goes into its box instead of gems.
TEST(DailyReward, SeventhDayBoxesTheLastLockedStyleAndTheNewItemViewOpensAfterTheReward) {
    const double midnight = kMidnight;
    RoomViewsScene s([&](InventoryController& inv) {
        inv.DailyLoginsStreek = 6;
        inv.LastDailyRewardTimestamp = midnight - 3600;
        LeaveOneLockedStyle();
    });
    UIDailyReward& reward = *s.made.roomViews.dailyReward;
    UINewItemView& newItem = *s.made.roomViews.newItem;
    // Starts as true, so the check after the tap also fails if OnBox is never raised.
    bool rewardShownWhenBoxed = true;
    auto token =
        ItemsController::ItemDataContainer::OnBox.Add([&](ItemsController::ItemDataContainer*) {
            // Read inside the event, because after the tap the reward view is closed whichever of
            // the two came first.
            rewardShownWhenBoxed = RoomViewsScene::Shown(&reward);
        });
    const int gems = s.inventory().Gems;
    s.Tap(reward.OkButton);
    // The handler refers to locals of this test while the event is static, so it must not stay
    // subscribed.
    ItemsController::ItemDataContainer::OnBox.Remove(token);
    EXPECT_FALSE(rewardShownWhenBoxed) << "the reward view closes before the style is boxed";
    EXPECT_FALSE(RoomViewsScene::Shown(&reward));
    EXPECT_TRUE(RoomViewsScene::Shown(&newItem));
    EXPECT_EQ(s.inventory().Gems, gems) << "a style, not gems";
    ItemsController::ItemDataContainer* bed = ItemsController::FindContainer("PetBed");
    // ids and states run in step, so the last id belongs to the style that was left locked.
    EXPECT_TRUE(bed->IsInBox(bed->Data->ids.back()));
    auto* box = s.Furniture("PetBed")->gameObject().GetComponentInChildren<DeliveryBox>(true);
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the box shows on the pet bed";
    s.Tap(newItem.OkButton);
    EXPECT_FALSE(RoomViewsScene::Shown(&newItem));
}

TEST(DailyReward, OpenedWithTodaysRewardPaidOkOnlyCloses) {
    // One minute after midnight, so the reward counts as today's.
    RoomViewsScene s(
        [](InventoryController& inv) { inv.LastDailyRewardTimestamp = kMidnight + 60; });
    UIDailyReward& view = *s.made.roomViews.dailyReward;
    EXPECT_FALSE(RoomViewsScene::Shown(&view)) << "nothing due: it does not open by itself";
    const int gold = s.inventory().Gold;
    const double paidAt = s.inventory().LastDailyRewardTimestamp;
    view.Open();
    s.Frame();
    ASSERT_TRUE(RoomViewsScene::Shown(&view));
    s.Tap(view.OkButton);
    EXPECT_FALSE(RoomViewsScene::Shown(&view));
    EXPECT_EQ(s.inventory().Gold, gold);
    // An unchanged timestamp shows that OK did not go through the payment again, which the gold
    // alone would not tell if the amount paid were zero.
    EXPECT_EQ(s.inventory().LastDailyRewardTimestamp, paidAt);
}

TEST(DailyReward, OpeningAgainNeverPaysTwice) {
    RoomViewsScene s;
    UIDailyReward& view = *s.made.roomViews.dailyReward;
    const int gold = s.inventory().Gold;
    view.Open();  // a second opening while shown: the OK button is armed again, not twice
    s.Tap(view.OkButton);
    EXPECT_EQ(s.inventory().Gold, gold + GameConfigRepo::day1GoldAmount);
    // The first tap tried two openings before the payment; this one tries an opening after it. The
    // expected gold is the same, one payment in all.
    view.Open();
    s.Tap(view.OkButton);
    EXPECT_EQ(s.inventory().Gold, gold + GameConfigRepo::day1GoldAmount);
}

// ---- a new player: the shelter and the reward both open, and both can be had ----

std::vector<engine::ui::Button*> ShelterBuyButtons(const UIShelter& shelter) {
    // Collected from the section that is current at the time of the call, so the list has to be
    // fetched again after the section changes.
    std::vector<engine::ui::Button*> buttons;
    for (auto* entry :
         shelter.currentSection->gameObject().GetComponentsInChildren<UIShopItemDisplay>())
        buttons.push_back(entry->buyButton);
    return buttons;
}

// The interface draws in hierarchy order, the order in which the locator lists the objects.
bool DrawnOver(engine::Scene& scene, const engine::GameObject& top,
               const engine::GameObject& below) {
    // Kept as a named local because entries is held by reference and the positions compared below
    // point into it.
    const engine::ObjectLocator locator(scene);
    const auto& entries = locator.entries();
    auto at = [&](const engine::GameObject& object) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const auto& e) { return e.object == &object; });
    };
    // An object that is not listed gives the end position, which is greater than that of any
    // listed one. Without the first two checks a missing top object would pass as drawn over the
    // other.
    return at(top) != entries.end() && at(below) != entries.end() && at(top) > at(below);
}

// Buys the last pet on offer and gives it a name, which the adoption view asks for before the
// purchase is confirmed. The ASSERT leaves only this helper, so the calling tests check the number
// of pets themselves.
void Adopt(RoomViewsScene& s) {
    s.Tap(ShelterBuyButtons(*s.made.petViews.shelter).back());
    UISetPetData& adoption = *s.made.petViews.adoption;
    ASSERT_TRUE(RoomViewsScene::Shown(&adoption));
    // The field is tapped first so that it has the focus when the typed text arrives in the next
    // frame.
    s.Tap(adoption.petInput);
    s.Frame({test::TextTyped("Mia")});
    s.Tap(adoption.confirmBuy);
}

TEST(DailyReward, ANewPlayerClaimsTheRewardThenAdopts) {
    RoomViewsScene s({}, /*keepShelter=*/true);
    UIDailyReward& reward = *s.made.roomViews.dailyReward;
    UIShelter& shelter = *s.made.petViews.shelter;
    ASSERT_TRUE(RoomViewsScene::Shown(&shelter));
    ASSERT_TRUE(RoomViewsScene::Shown(&reward));
    EXPECT_TRUE(DrawnOver(*s.scene, reward.gameObject(), shelter.gameObject()))
        << "the reward is drawn over the shelter";
    s.Tap(reward.OkButton);
    EXPECT_TRUE(RoomViewsScene::Shown(&shelter)) << "the shelter waits underneath";
    EXPECT_FALSE(reward.rewardButton->activeSelf()) << "nothing left to claim today";
    Adopt(s);
    EXPECT_EQ(s.inventory().petsInventory.size(), 1u);
    // Adopt taps the last entry on offer, so the price is that of the last cat in the list. What
    // remains is the starting gold plus the first day's reward less that price.
    EXPECT_EQ(s.inventory().Gold, GameConfigRepo::initGoldAmount + GameConfigRepo::day1GoldAmount -
                                      PetsRepo::_->CatsList.back()->price);
}

TEST(DailyReward, ANewPlayerWhoAdoptsFirstClaimsTheRewardFromTheRoomsGiftButton) {
    RoomViewsScene s({}, /*keepShelter=*/true);
    UIDailyReward& reward = *s.made.roomViews.dailyReward;
    s.Tap(engine::Vector2{8, 480});  // beside the reward's panel: closed, nothing paid
    EXPECT_FALSE(RoomViewsScene::Shown(&reward));
    EXPECT_TRUE(RoomViewsScene::Shown(s.made.petViews.shelter));
    Adopt(s);
    ASSERT_EQ(s.inventory().petsInventory.size(), 1u);
    // activeInHierarchy and not activeSelf, because the button is tapped next and an inactive
    // parent would keep it off the screen.
    ASSERT_TRUE(reward.rewardButton->activeInHierarchy()) << "the reward is still due";
    // Read after the adoption, when the price is already paid, so the difference below is the
    // reward alone.
    const int gold = s.inventory().Gold;
    s.Tap(*reward.rewardButton);
    ASSERT_TRUE(RoomViewsScene::Shown(&reward));
    // Closing the view without OK did not use up the day: the week still starts at the first.
    EXPECT_EQ(Week(reward), "Agggggg");
    s.Tap(reward.OkButton);
    EXPECT_EQ(s.inventory().Gold, gold + GameConfigRepo::day1GoldAmount);
    EXPECT_FALSE(reward.rewardButton->activeSelf());
}

}  // namespace
}  // namespace test
