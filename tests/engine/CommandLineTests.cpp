/*
 * Pins down how command line arguments are parsed: a full set of good options must land in the
 * matching fields, and a malformed one must be refused with an exact message. Parse returns a
 * result that tests false on refusal, with the reason left in the caller's string.
 */
#include <gtest/gtest.h>

#include "engine/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    std::string error;
    auto cl = engine::CommandLine::Parse(
        {"--headless", "--frames", "10", "--screenshot", "a.png", "--now", "1766448000.5",
         "--clock-rate", "60", "--seed", "3", "--scene", "RunnerMiniGame", "--data-dir", "/tmp/q",
         "--fps", "30", "--timings"},
        error);
    // Stops the test here on a refusal, since the lines below dereference the result.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 10);
    EXPECT_EQ(cl->screenshot, "a.png");
    // Exact equality works because a half has an exact binary form; a float would lose it at this
    // size.
    EXPECT_EQ(*cl->now, 1766448000.5);
    EXPECT_EQ(cl->clockRate, 60);
    EXPECT_EQ(*cl->seed, 3u);
    EXPECT_EQ(cl->scene, "RunnerMiniGame");
    EXPECT_EQ(cl->dataDir, "/tmp/q");
    EXPECT_EQ(cl->fps, 30);
    EXPECT_TRUE(cl->timings);
    EXPECT_EQ(engine::CommandLine::Parse({}, error)->fps, 60);  // a window's usual rate
}

TEST(CommandLineTest, RefusesBadOptionsWithAReason) {
    // The seed 99999999999 is past 4294967295, the largest unsigned 32-bit number.
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--fly"}, "unknown option: --fly"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "ten"}, "bad value for --frames: 'ten'"},
        {{"--frames", "-1"}, "bad value for --frames: '-1'"},
        {{"--now", "nan"}, "bad value for --now: 'nan'"},
        {{"--seed", "99999999999"}, "bad value for --seed: '99999999999'"},
        {{"--size", "10x10"}, "bad value for --size: '10x10'"},
        {{"--fps"}, "option --fps needs a value"},
        {{"--fps", "0"}, "bad value for --fps: '0'"},
        {{"--fps", "1001"}, "bad value for --fps: '1001'"},
        {{"--fps", "59.94"}, "bad value for --fps: '59.94'"},
        {{"--fps", "fast"}, "bad value for --fps: 'fast'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier reason cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(engine::CommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.reason);
    }
}

}  // namespace
