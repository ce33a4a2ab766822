// The desktop's test adverts: placements load after a short delay, a shown advert runs to
// its end or is skipped after five seconds, and every report reaches the listeners in a
// later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestAdvertService.h"

namespace {

using platform::ShowResult;
using platform::TestAdvertService;

// Writes down what the service said, one line per report.
class Recorder final : public platform::AdvertListener {
public:
    std::vector<std::string> heard;
    void OnAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
    void OnAdsError(const std::string& m) override { heard.push_back("error " + m); }
    void OnAdsStarted(const std::string& p) override { heard.push_back("started " + p); }
    void OnAdsFinished(const std::string& p, ShowResult r) override {
        // The names are picked by the enumerator's numeric value, so their order has to match the
        // order of ShowResult.
        const char* how[] = {"failed", "skipped", "finished"};
        heard.push_back("finished " + p + " " + how[int(r)]);
    }
};

// Runs frames of 1/10 s for `seconds`.
void RunFor(TestAdvertService& service, float seconds) {
    // Adding one half before the cut to int rounds to the nearest frame: 2.2 seconds gives 22
    // frames even when the float product lands just under 22.
    for (int i = 0; i < int(seconds * 10 + 0.5f); ++i)
        service.Tick(0.1f);
}

using Heard = std::vector<std::string>;

TEST(TestAdvertServiceTest, PlacementsLoadAfterTheDelayAndTellALaterListenerToo) {
    TestAdvertService service;
    Recorder first;
    service.AddListener(&first);
    service.Initialize("game-id", true);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.gameId(), "game-id");
    RunFor(service, TestAdvertService::kLoadSeconds);
    EXPECT_TRUE(service.IsReady("rewardedVideo"));
    EXPECT_TRUE(first.heard.empty()) << "reports wait for the next frame";
    // The placements became ready inside the last frame of RunFor, and this extra frame hands out
    // the reports queued there.
    service.Tick(0.1f);
    EXPECT_EQ(first.heard, (Heard{"ready rewardedVideo", "ready video"}));

    // This listener joins after both ready reports have gone out, so the service has to repeat
    // them for it on the next frame.
    Recorder later;
    service.AddListener(&later);
    service.Tick(0.1f);
    EXPECT_EQ(later.heard, (Heard{"ready rewardedVideo", "ready video"}));
    EXPECT_FALSE(service.IsReady("other"));
}

TEST(TestAdvertServiceTest, AnAdvertRunsToItsEndOrIsSkippedAfterFiveSeconds) {
    TestAdvertService service;
    Recorder r;
    service.AddListener(&r);
    service.Initialize("", true);
    // Long enough for both placements to load and for their ready reports to arrive; clearing the
    // record then leaves only what the adverts cause.
    RunFor(service, 2.2f);
    r.heard.clear();

    service.Show("rewardedVideo");
    EXPECT_FALSE(service.IsReady("rewardedVideo"));
    EXPECT_FALSE(service.IsReady("video")) << "one advert at a time";
    // 45 frames stop half a second short of the five seconds, so Skip refuses and the advert plays
    // on.
    RunFor(service, 4.5f);
    EXPECT_FALSE(service.Skip());
    // Together with the 4.5 seconds above this makes the full advert length, and the single frame
    // after it delivers the finish.
    RunFor(service, TestAdvertService::kAdvertSeconds - 4.5f);
    service.Tick(0.1f);
    EXPECT_EQ(r.heard, (Heard{"started rewardedVideo", "finished rewardedVideo finished"}));
    EXPECT_FALSE(service.isShowing());

    r.heard.clear();
    service.Show("video");
    // Two frames beyond the limit keep the result from hanging on rounding in the summed frame
    // times.
    RunFor(service, TestAdvertService::kSkippableAfter + 0.2f);
    EXPECT_TRUE(service.Skip());
    service.Tick(0.1f);
    // The rewarded placement loaded its next advert meanwhile.
    EXPECT_EQ(r.heard, (Heard{"started video", "ready rewardedVideo", "finished video skipped"}));
    r.heard.clear();
    // The skipped placement has to load again from the start, and the two extra frames cover the
    // delivery of its report.
    RunFor(service, TestAdvertService::kLoadSeconds + 0.2f);
    EXPECT_EQ(r.heard, (Heard{"ready video"}));
}

TEST(TestAdvertServiceTest, ShowingAPlacementThatIsNotReadyFailsAndAGoneListenerHearsNothing) {
    TestAdvertService service;
    Recorder stays, goes;
    service.AddListener(&stays);
    service.AddListener(&goes);
    service.Initialize("", true);
    // No frame has run since Initialize, so nothing can have loaded yet.
    service.Show("rewardedVideo");
    // The failure is already queued here, so a listener removed before the next frame must be left
    // out when the reports are delivered.
    service.RemoveListener(&goes);
    service.Tick(0.1f);
    EXPECT_EQ(stays.heard, (Heard{"error Placement rewardedVideo is not ready",
                                  "finished rewardedVideo failed"}));
    EXPECT_TRUE(goes.heard.empty());
}

}  // namespace
