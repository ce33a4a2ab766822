/*
 * Runs the built game once on an empty data directory with a written script, then checks it from
 * outside: by its exit code, its log, its screenshots and the save it leaves. The save is read
 * through the separate quillo-save program, which turns it into JSON. The checks depend on each
 * other in order: a failed run or an unreadable dump stops the test before the values are looked
 * at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"
#include "support/ScratchDir.h"
#include "support/TestClock.h"

namespace {

namespace fs = std::filesystem;

// A new player's first minutes, played by a script of the game binary on a 540 x 960 screen:
// the day's reward is up over the shelter at once and is claimed; then the black cat is chosen,
// named and made a girl, and paid for; the pet book then shows her. The steps find the controls
// by name.
TEST(AdoptionScript, ANewPlayerClaimsTheFirstRewardAdoptsANamedCatAndFindsItInTheBook) {
    const test::ScratchDir scratch{"adoption"};
    const fs::path& dir = scratch.path();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game opens it. Screenshot paths include the scratch directory because the command
    // below does not change into it.
    std::ofstream(dir / "adopt.txt") << "wait 30\n"
                                        "screenshot "
                                     << (dir / "reward.png").string()
                                     << "\n"
                                        "tap-on DailyRewardView/OkButton\n"
                                        "wait 5\n"
                                        "screenshot "
                                     << (dir / "shelter.png").string()
                                     << "\n"
                                        "tap-on BlackCat/BuyButton\n"
                                        "wait 5\n"
                                        "tap-on SetPetDataView/PetInput\n"
                                        "type Mia\n"
                                        "tap-on IsFemale\n"
                                        "wait 2\n"
                                        "screenshot "
                                     << (dir / "named.png").string()
                                     << "\n"
                                        "tap-on ConfirmBuy   # shows the price\n"
                                        "wait 60\n"
                                        "tap-on PetBookButton\n"
                                        "wait 5\n"
                                        "screenshot "
                                     << (dir / "book.png").string()
                                     << "\n"
                                        "quit\n";
    // The start time is cast to an integer because to_string would write a double with six
    // decimals.
    CommandResult run =
        RunCommand(BuiltProgram("quillo") + " --headless --seed 3 --now " +
                   std::to_string(static_cast<long long>(test::kNoon)) + " --data-dir " +
                   (dir / "data").string() + " --script " + (dir / "adopt.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = GameLog((dir / "data").string());
    EXPECT_NE(log.find("[I] black-cat\n"), std::string::npos) << "the choice is logged";
    EXPECT_NE(log.find("[I] click"), std::string::npos);
    // The log counts days from 0, so the first day's reward is DAY 0.
    EXPECT_NE(log.find("[I] Reward DAY 0\n"), std::string::npos) << "day 1 is paid";
    const char* const shots[] = {"reward.png", "shelter.png", "named.png", "book.png"};
    for (const char* shot : shots)
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    CommandResult dump = RunCommand(BuiltProgram("quillo-save") + " dump " +
                                    (dir / "data" / ".gamefiles" / "data.svgm").string());
    // With the last argument false, bad JSON gives a discarded value instead of an exception, so
    // the next check can print what the dump really said.
    nlohmann::json save = nlohmann::json::parse(dump.output, nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << dump.output;
    const nlohmann::json& pets = save["playerData"]["inventoryPets"];
    // This must stop the test on a wrong count, since pets[0] on an empty array is undefined. A
    // missing list reads as null, whose size is 0, and fails here too.
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(pets[0]["Name"], "Mia");
    EXPECT_EQ(pets[0]["AnilalSOName"], "BlackCat");
    EXPECT_EQ(pets[0]["IsFemale"], true);
    // 1000 + 100 - 800 leaves 300, so a skipped reward (200) or an unpaid cat (1100) both fail.
    EXPECT_EQ(save["playerData"]["Gold"], 1000 + 100 - 800)
        << "a new player's gold and the first reward, less the price";
    EXPECT_EQ(save["playerData"]["DailyLoginsStreek"], 0) << "the first reward starts the streak";
    // The claim comes some time after the start, so the time is compared with a lower bound.
    EXPECT_GE(save["playerData"]["LastDailyRewardTimestamp"].get<double>(), test::kNoon);
    // The prefix marks these shots in a folder that other tests also fill. copy_file throws when
    // the folder does not exist, which fails the test.
    if (const char* keep = std::getenv("QUILLO_KEEP_SHOTS"))
        for (const char* shot : shots)
            fs::copy_file(dir / shot, fs::path(keep) / (std::string("adoption_") + shot),
                          fs::copy_options::overwrite_existing);
}

}  // namespace
