// The play machine's record over time: recharging with the carry-over, the countdown text, a
// clock set back, stored records that are no numbers, and the payout of a mini game's score.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/GameConfigRepo.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"
#include "playmachine/PlayMachineController.h"
#include "support/ControllerScene.h"
#include "support/TestClock.h"

namespace {

constexpr double kNow = test::kNoon;
// Seconds needed for one battery. The cases below treat it as 600: 599 seconds add nothing and a
// fresh countdown reads 10:00.
constexpr double kInterval = GameConfigRepo::recieveBateryCountdown;
const std::string& kScoreKey = GameConfigRepo::MiniGAME_remainingScoresLocalSave;

// The main scene's controller object with a play machine beside it, started from a stored
// record (or none) and a stored mini-game score (or none).
class Machine {
public:
    // The record and the score are stored before the controller is created, because it loads the
    // record while it is being built. Tests may therefore read data() and the log as soon as this
    // returns, before any frame has run.
    explicit Machine(std::optional<PlayMachineData> stored = std::nullopt,
                     std::optional<int> score = std::nullopt)
        : s(kNow) {
        if (stored) Save::SavePlayMachine(std::make_shared<PlayMachineData>(*stored));
        if (score) Save::Prefs()->SetInt(kScoreKey, *score);
        {
            engine::BuildScope build(s.scene);
            controller =
                s.scene.CreateGameObject("PlayMachine")->AddComponent<PlayMachineController>();
        }
    }
    PlayMachineData& data() { return *controller->data; }
    // Moves the clock, then runs one frame.
    void FrameAfter(double seconds) {
        // The frame itself is given no time, so whatever changes comes from the jump of the clock.
        s.clock->Advance(seconds);
        s.Frame(0);
    }

    // Declared before the scene so that it captures what is logged while the scene and the
    // controller are built.
    engine::LogCapture log;
    ControllerScene s;
    PlayMachineController* controller = nullptr;
};

PlayMachineData Record(int batteries, double timestamp) {
    PlayMachineData data;
    data.BateriesAmount = batteries;
    data.LastRecievedBateryTimestamp = timestamp;
    return data;
}

TEST(PlayMachineControllerTest, ANewPlayerHasAFullMachineAndNoCountdown) {
    Machine m;
    EXPECT_TRUE(m.log.Contains("PlayMachineData == null"));
    m.FrameAfter(0);
    EXPECT_EQ(m.data().BateriesAmount, 10);
    EXPECT_DOUBLE_EQ(m.data().LastRecievedBateryTimestamp, kNow);
    // Full, the timestamp follows the clock: the first battery spent comes back a whole
    // interval later.
    m.FrameAfter(3600);
    EXPECT_DOUBLE_EQ(m.data().LastRecievedBateryTimestamp, kNow + 3600);
    // Reset drops the record held in memory, so the load that follows can only find what was
    // written out.
    Save::Reset();
    ASSERT_NE(Save::LoadPlayMachine(), nullptr) << "written every frame";
}

// What one frame makes of a machine left with a count and a timestamp some time back.
struct RechargeCase {
    const char* what;
    int batteries;
    // Negative means the timestamp lies ahead of the clock.
    double secondsBack;
    int expectedBatteries;
    double expectedSecondsBack;  // of the timestamp after the frame
};

class RechargeTest : public ::testing::TestWithParam<RechargeCase> {};

// Whole intervals become batteries and move the timestamp forward by the same amount, and the rest
// stays as progress. Three batteries and 25 minutes: 1500 seconds hold two intervals of 600, so
// the count becomes 5, the timestamp moves by 1200 and 300 seconds remain.
TEST_P(RechargeTest, AddsWholeIntervalsAndCarriesThePartOver) {
    const RechargeCase& c = GetParam();
    Machine m(Record(c.batteries, kNow - c.secondsBack));
    m.FrameAfter(0);
    EXPECT_EQ(m.data().BateriesAmount, c.expectedBatteries) << c.what;
    EXPECT_DOUBLE_EQ(m.data().LastRecievedBateryTimestamp, kNow - c.expectedSecondsBack) << c.what;
}

// Three hours are exactly 18 intervals. All of them are taken off the timestamp although only one
// battery fits, so it ends 0 seconds back. A timestamp 120 seconds ahead of the clock is left as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RechargeTest,
    ::testing::Values(RechargeCase{"not a whole interval yet", 0, 599, 0, 599},
                      RechargeCase{"three back 25 minutes", 3, 25 * 60, 5, 5 * 60},
                      RechargeCase{"two back 35 minutes", 2, 35 * 60, 5, 5 * 60},
                      // Capped at ten; the next frame sets the timestamp to the clock.
                      RechargeCase{"nine closed for three hours", 9, 3 * 3600, 10,
                                   3 * 3600 - 18 * kInterval},
                      RechargeCase{"clock set back", 0, -120, 0, -120}));

TEST(PlayMachineControllerTest, TheCountdownReachesTheBatteryAndStartsAgainAtTenMinutes) {
    // 599 of the 600 seconds have passed, which leaves one second on the countdown.
    Machine m(Record(0, kNow - (9 * 60 + 59)));
    m.FrameAfter(0);
    EXPECT_EQ(m.data().BateriesAmount, 0);
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "0:01");
    m.log.Clear();
    m.FrameAfter(1);
    EXPECT_EQ(m.data().BateriesAmount, 1);
    EXPECT_TRUE(m.log.Contains("batteriesToAdd 1"));
    // The timestamp moves by one interval and not to the clock; here both give kNow + 1, so the
    // countdown starts again at a full ten minutes.
    EXPECT_DOUBLE_EQ(m.data().LastRecievedBateryTimestamp, kNow - 599 + kInterval);
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "10:00");
    m.FrameAfter(0.5);
    // 599.5 seconds are left, and the text drops the fraction instead of rounding up to 10:00.
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "9:59");
    // Brings the time left from 599.5 down to 345.7 seconds, shown as 5:45.
    m.FrameAfter(599.5 - 345.7);
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "5:45");
    // Leaves 61 seconds, which checks that the seconds are padded to two digits.
    m.FrameAfter(345.7 - 61);
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "1:01");
}

TEST(PlayMachineControllerTest, AClockSetBackShowsMoreThanTenMinutesUntilItCatchesUp) {
    // The timestamp is 125 seconds ahead, so 600 + 125 = 725 seconds are left, shown as 12:05.
    Machine m(Record(4, kNow + 125));
    m.FrameAfter(0);
    EXPECT_EQ(m.controller->GetTimeToNextBateryString(), "12:05");
    // Stops one second before a whole interval has passed since the timestamp, so the count must
    // not move yet.
    m.FrameAfter(125 + kInterval - 1);
    EXPECT_EQ(m.data().BateriesAmount, 4);
    m.FrameAfter(1);
    EXPECT_EQ(m.data().BateriesAmount, 5);
}

// Stored values that no game writes: the machine loads them without a conversion out of
// range (the sanitizer build checks every float-to-int conversion).
struct BadRecordCase {
    const char* what;
    int batteries;
    double timestamp;
    // Only NaN and the infinities are replaced by the current time; finite values are kept,
    // however extreme.
    bool timestampReplaced;
};

class BadRecordTest : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecordTest, LoadsAndRunsWithoutUndefinedBehaviour) {
    const BadRecordCase& c = GetParam();
    Machine m(Record(c.batteries, c.timestamp));
    const std::string line = "PlayMachineData: the battery timestamp is not a time; taken as now";
    // The warning has to appear exactly once for a replaced timestamp and not at all otherwise.
    EXPECT_EQ(m.log.Count(line), c.timestampReplaced ? 1 : 0) << c.what;
    if (c.timestampReplaced) {
        EXPECT_DOUBLE_EQ(m.data().LastRecievedBateryTimestamp, kNow);
    }
    // The first frame works on the extreme values, and the second on whatever the first one made
    // of them.
    m.FrameAfter(0);
    m.FrameAfter(1);
    // Recharging stops at ten, but a stored count above ten is not required to shrink; it just may
    // not grow.
    EXPECT_LE(m.data().BateriesAmount, std::max(c.batteries, 10)) << c.what;
    EXPECT_FALSE(m.controller->GetTimeToNextBateryString().empty()) << c.what;
    EXPECT_TRUE(std::isfinite(m.data().LastRecievedBateryTimestamp)) << c.what;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
// A timestamp of -1e300 asks for more than 1e297 intervals, far beyond an int, and the extreme
// counts would overflow if the batteries were simply added.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordTest,
    ::testing::Values(BadRecordCase{"NaN", 3, std::numeric_limits<double>::quiet_NaN(), true},
                      BadRecordCase{"infinite", 3, kInf, true},
                      BadRecordCase{"minus infinite", 3, -kInf, true},
                      BadRecordCase{"far future", 3, 1e300, false},
                      BadRecordCase{"far past", 3, -1e300, false},
                      BadRecordCase{"negative count", -5, kNow - 2 * kInterval, false},
                      BadRecordCase{"lowest count", std::numeric_limits<int>::min(), -1e300, false},
                      BadRecordCase{"huge count", std::numeric_limits<int>::max(), kNow, false}));

// A count below zero is not lifted to zero first: -5 and two intervals make -3.
TEST(PlayMachineControllerTest, ANegativeCountRechargesAsTheIntervalsSay) {
    Machine m(Record(-5, kNow - 2 * kInterval));
    m.FrameAfter(0);
    EXPECT_EQ(m.data().BateriesAmount, -3);
}

// The payout of the score a mini game left in the settings store.
struct PayoutCase {
    const char* what;
    std::optional<int> score;
    int gold;
    // Empty means the key must not exist after the payout, which differs from a key holding 0.
    std::optional<int> keyAfter;
    int gamesPlayed, scoresEarned;
};

class PayoutTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(PayoutTest, PaysTheStoredScoreBeforeTheFirstFrame) {
    const PayoutCase& c = GetParam();
    // A full machine stamped with the current time has nothing to recharge, and counters that
    // start above zero show that the payout adds to them instead of overwriting them.
    PlayMachineData stored = Record(10, kNow);
    stored.Runner_GamesPlayed = 4;
    stored.Runner_ScoresEarned = 100;
    Machine m(stored, c.score);
    // Read before the first FrameAfter, so the gold has to arrive within that call.
    const int gold = m.s.inventory->Gold;
    m.FrameAfter(0);
    EXPECT_EQ(m.s.inventory->Gold, gold + c.gold) << c.what;
    auto prefs = Save::Prefs();
    EXPECT_EQ(prefs->HasInt(kScoreKey), c.keyAfter.has_value()) << c.what;
    if (c.keyAfter) {
        EXPECT_EQ(prefs->GetInt(kScoreKey), *c.keyAfter) << c.what;
    }
    EXPECT_EQ(m.data().Runner_GamesPlayed, 4 + c.gamesPlayed) << c.what;
    EXPECT_EQ(m.data().Runner_ScoresEarned, 100 + c.scoresEarned) << c.what;
    m.FrameAfter(1);
    EXPECT_EQ(m.s.inventory->Gold, gold + c.gold) << "paid once: " << c.what;
}

// A score of 57 pays 57 gold and sets the key to 0. A zero score pays nothing but still counts as
// a game. A score of -8 pays nothing and keeps its key, yet counts as a game and lowers the total
// from 100 to 92. Without a key nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, PayoutTest,
                         ::testing::Values(PayoutCase{"a score", 57, 57, 0, 1, 57},
                                           PayoutCase{"nothing scored", 0, 0, 0, 1, 0},
                                           PayoutCase{"a negative score", -8, 0, -8, 1, -8},
                                           PayoutCase{"no mini game played", {}, 0, {}, 0, 0}));

}  // namespace
