// Adverts in the room as the game builds it: the television offers a rewarded advert that pays
// one gem once the reward is collected, a skipped advert pays nothing, and free adverts keep
// four to eight minutes of game time apart.
#include <gtest/gtest.h>

#include "controllers/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "inventory/InventoryController.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AdsTVController.h"
#include "monetisation/RewardedAdsScript.h"
#include "monetisation/Yieldora.h"
#include "platform/TestAdvertScreen.h"
#include "platform/TestAdvertService.h"
#include "support/RoomScene.h"
#include "ui/UIDialogWindow.h"
#include "views/UIDialogsManager.h"

namespace {

using YieldoraTool::AdsManager;

// The tests run the room frame by frame and follow an advert from its offer to its payment. The
// television turns on once the test service has loaded an advert; a tap on it opens the offer, OK
// starts the advert, and watching it through opens the reward dialog, whose OK pays the gem. Free
// adverts skip these dialogs and depend on a static time before which no other is shown. Waits are
// counted in frames from the test service's own durations.
class AdvertScene : public ::testing::Test {
protected:
    // The cast to int cuts off the fraction, so half a frame is added to round to the nearest:
    // 1.01 seconds is 60.6 frames and runs 61.
    void RunSeconds(float seconds) { s.Frames(int(seconds * 60 + 0.5f)); }
    AdsTVController& Tv() { return *s.made.monetisation.tv; }
    AdsManager& Ads() { return *s.made.monetisation.yieldora->Ads; }
    int Gems() { return s.made.controller->inventory->Gems; }
    UIDialogWindow& Offer() { return *s.made.ui.dialogs->showAdsConfirmation; }
    UIDialogWindow& Reward() { return *s.made.ui.dialogs->rewardAdsConfirmation; }
    platform::TestAdvertScreen& Screen() {
        return *s.scene->FindObjectOfType<platform::TestAdvertScreen>();
    }
    platform::TestAdvertService& Service() {
        // A cast to a reference throws std::bad_cast when another kind of service is current, so
        // no null can come back.
        return dynamic_cast<platform::TestAdvertService&>(platform::AdvertService::Current());
    }
    void TapOk(UIDialogWindow& dialog) { s.TapOn(dialog.OkButton->gameObject()); }
    // Waits for the television and accepts its offer.
    void WatchFromTheTv() {
        // The extra tenth of a second, six frames, takes the wait past the end of the load.
        RunSeconds(platform::TestAdvertService::kLoadSeconds + 0.1f);
        ASSERT_TRUE(Tv().isOn());
        s.TapInRoom(Tv().gameObject());
        s.Frame();
        ASSERT_TRUE(Offer().gameObject().activeSelf());
        TapOk(Offer());
        s.Frame();
    }

    // Declared before the room, so it already captures while the scene is built and outlives it.
    engine::LogCapture log;
    test::RoomScene s;
};

TEST_F(AdvertScene, AnAdvertWatchedFromTheTvPaysOneGemOnlyWhenTheRewardIsCollected) {
    EXPECT_FALSE(Tv().isOn()) << "no advert ready yet";
    const int gems = Gems();
    WatchFromTheTv();
    EXPECT_FALSE(Offer().gameObject().activeSelf());
    EXPECT_TRUE(Screen().isShowing());
    EXPECT_FALSE(Tv().isOn()) << "switched off once the player confirmed";
    s.TapInRoom(Tv().gameObject());
    s.Frame();
    EXPECT_FALSE(Offer().gameObject().activeSelf()) << "off, it cannot be tapped";

    // The two further frames let the end of the advert reach the reward dialog.
    RunSeconds(platform::TestAdvertService::kAdvertSeconds);
    s.Frames(2);
    EXPECT_FALSE(Screen().isShowing());
    ASSERT_TRUE(Reward().gameObject().activeSelf());
    EXPECT_EQ(Gems(), gems) << "paid only when collected";
    TapOk(Reward());
    EXPECT_EQ(Gems(), gems + 1);
    EXPECT_FALSE(Reward().gameObject().activeSelf());
    EXPECT_EQ(log.Count("RewardComplete"), 1);

    RunSeconds(platform::TestAdvertService::kLoadSeconds + 0.1f);
    EXPECT_TRUE(Tv().isOn()) << "on again with the next advert";
}

TEST_F(AdvertScene, ASkippedAdvertPaysNothingAndShowsNothing) {
    const int gems = Gems();
    WatchFromTheTv();
    RunSeconds(platform::TestAdvertService::kSkippableAfter + 0.2f);
    s.TapOn(Screen().skipButton()->gameObject());
    s.Frames(2);
    EXPECT_FALSE(Screen().isShowing());
    EXPECT_FALSE(Reward().gameObject().activeSelf());
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(log.Contains("The ad did not finish due to skipping the ad."));
}

TEST_F(AdvertScene, AnAdvertFinishedOnTheFreePlacementPaysNothing) {
    // The result is handed straight to the callback with the free placement's name: finishing is
    // not enough, the placement decides whether there is a reward.
    Ads().rewardedAdsScript->OnAdsFinished("video", platform::ShowResult::Finished);
    s.Frame();
    EXPECT_FALSE(Reward().gameObject().activeSelf());
    EXPECT_FALSE(log.Contains("RewardComplete"));
}

TEST_F(AdvertScene, FreeAdvertsKeepFourToEightMinutesOfGameTimeApart) {
    EXPECT_FALSE(Ads().IsFreeAdsAvailable()) << "nothing loaded yet";
    RunSeconds(platform::TestAdvertService::kLoadSeconds + 0.1f);
    // No frame runs between this reading and the call, so both see the same game time. An advert
    // shown at 2 seconds puts the next one between 242 and 482.
    const float shownAt = float(engine::Time::time);
    Ads().ShowFreeAds();
    EXPECT_TRUE(Service().isShowing());
    EXPECT_GE(AdsManager::nextAdAvailableAt, shownAt + 240);
    EXPECT_LE(AdsManager::nextAdAvailableAt, shownAt + 480);
    char line[64];
    // The same format as the logged line, so that the rounded digits match as text.
    std::snprintf(line, sizeof line, "nextAdAvailableAt %.7g",
                  double(AdsManager::nextAdAvailableAt));
    EXPECT_TRUE(log.Contains(line));

    // The player leaves a second mini game a little later: no advert.
    RunSeconds(platform::TestAdvertService::kAdvertSeconds +
               platform::TestAdvertService::kLoadSeconds + 0.2f);
    // Without this the first advert's line would still be found below. Another advert has had time
    // to load, so only the gap holds this one back.
    log.Clear();
    Ads().ShowFreeAds();
    EXPECT_FALSE(Service().isShowing());
    EXPECT_FALSE(log.Contains("nextAdAvailableAt"));

    // Written directly, since even the shortest gap of 240 seconds would take 14400 frames.
    engine::Time::time = AdsManager::nextAdAvailableAt + 1.0;  // game time runs on
    Ads().ShowFreeAds();
    EXPECT_TRUE(Service().isShowing());
}

}  // namespace
