// The pace of a window's frames, on a made-up clock: the sleep that brings each frame to its
// deadline, frames that come late, and a change of rate.
#include <gtest/gtest.h>

#include "engine/FrameLimiter.h"

namespace {

using engine::FrameLimiter;

constexpr double kPeriod = 1.0 / 60;

TEST(FrameLimiter, SleepsTheRestOfEachPeriodSoFramesKeepTheirDeadlines) {
    FrameLimiter limiter(60);
    double now = 100;
    EXPECT_DOUBLE_EQ(limiter.SleepBeforeNextFrame(now), kPeriod);  // the schedule starts
    now += kPeriod;
    // Frames of 2, 10 and 16 ms of work: each sleeps the rest, and the deadlines stay on a grid.
    for (int frame = 1; frame <= 300; ++frame) {
        double work = (frame % 3 == 0 ? 2 : frame % 3 == 1 ? 10 : 16) / 1000.0;
        double sleep = limiter.SleepBeforeNextFrame(now + work);
        ASSERT_NEAR(sleep, kPeriod - work, 1e-9) << "frame " << frame;
        now += work + sleep;
    }
    EXPECT_NEAR(now, 100 + 301 * kPeriod, 1e-6);
}

TEST(FrameLimiter, ALateFrameIsMadeUpOnceAndAStallStartsAFreshSchedule) {
    FrameLimiter limiter(60);
    double start = 0;
    limiter.SleepBeforeNextFrame(start);
    // Frame 1 is due at one period and ends 25 ms late against frame 2's deadline of two periods
    // (41.7 ms): no sleep, and frame 3 is still due at three periods.
    EXPECT_EQ(limiter.SleepBeforeNextFrame(start + 2 * kPeriod + 0.005), 0);
    EXPECT_NEAR(limiter.SleepBeforeNextFrame(start + 2 * kPeriod + 0.006), kPeriod - 0.006, 1e-9);
    // A stall of a second: one frame at once, then whole periods again, not 60 frames in a rush.
    double woke = start + 3 * kPeriod + 1.0;
    EXPECT_EQ(limiter.SleepBeforeNextFrame(woke), 0);
    EXPECT_NEAR(limiter.SleepBeforeNextFrame(woke + 0.001), kPeriod - 0.001, 1e-9);
}

TEST(FrameLimiter, ANewRateStartsItsOwnSchedule) {
    FrameLimiter limiter(60);
    limiter.SleepBeforeNextFrame(0);
    limiter.SetRate(4);  // hidden
    EXPECT_EQ(limiter.rate(), 4);
    EXPECT_DOUBLE_EQ(limiter.SleepBeforeNextFrame(1.0), 0.25);
    EXPECT_NEAR(limiter.SleepBeforeNextFrame(1.25 + 0.01), 0.24, 1e-9);
    limiter.SetRate(0);  // never below one frame a second
    EXPECT_EQ(limiter.rate(), 1);
}

}  // namespace
