#include <gtest/gtest.h>

#include "engine/Log.h"
#include "inventory/InventoryController.h"
#include "room/ItemsController.h"
#include "room/RoomTestContent.h"
#include "room/RoomWorld.h"

namespace {

using S = ImprovableItemsData::ItemStates;

// The seventh day of the login reward: a new furniture style in a box while one is locked,
// ten gems once every style is out of the locked state.
class DaySevenRewardTest : public ::testing::Test {
protected:
    void SetUp() override { content.WriteFurniture("Couch", {"red", "blue"}); }
    // Yesterday's claim was the sixth day of the streak.
    static void MakeItDaySeven(InventoryController& inventory, double now) {
        inventory.LastDailyRewardTimestamp = now - 43200;  // yesterday at noon
        inventory.DailyLoginsStreek = 6;
    }
    test::ScratchContent content;
};

TEST_F(DaySevenRewardTest, BoxesALockedStyleInsteadOfPayingGems) {
    test::RoomWorld world;
    InventoryController& inventory = *world.controller->inventory;
    MakeItDaySeven(inventory, world.clock->Now());
    const int gems = inventory.Gems;
    engine::LogCapture log;
    inventory.AddDailyReward();
    EXPECT_TRUE(log.Contains("Reward DAY 6"));
    EXPECT_EQ(inventory.Gems, gems);
    auto* couch = ItemsController::FindContainer("Couch");
    ASSERT_NE(couch, nullptr);
    EXPECT_EQ(couch->Data->states, (std::vector<S>{S::Placed, S::InBox}));
}

TEST_F(DaySevenRewardTest, PaysTenGemsWhenNothingIsLocked) {
    test::RoomWorld world;
    ItemsController::FindContainer("Couch")->SetUnlocked("blue");
    InventoryController& inventory = *world.controller->inventory;
    MakeItDaySeven(inventory, world.clock->Now());
    const int gems = inventory.Gems;
    inventory.AddDailyReward();
    EXPECT_EQ(inventory.Gems, gems + 10);
}

}  // namespace
