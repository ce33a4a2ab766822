// A save encoded again over its last bytes (only numbers and switches changed) is the same, to
// the byte, as the save encoded whole by a new encoder; any other change is encoded whole.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "persistence/SaveEncoder.h"
#include "support/SaveFixtures.h"

namespace {

// The yardstick for the tests below: a new encoder has no earlier bytes to write over, so it has
// to encode the record whole.
std::vector<std::uint8_t> Whole(const auto& record) {
    SaveEncoder fresh;
    auto bytes = fresh.Encode(record);
    return {bytes.begin(), bytes.end()};
}

// A span has no == of its own; as vectors the two encodings can be compared and printed by
// ASSERT_EQ.
std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Any double, the odd ones often: NaNs with payloads, infinities, -0, denormals.
double AnyDouble(std::mt19937& random) {
    // Case 0 can give any bit pattern at all, case 3 gives zero or a few of the smallest
    // denormals, and the default gives ordinary timestamps, from 1.7e9 to about 1.7043e9.
    switch (random() % 6) {
        case 0:
            return std::bit_cast<double>((std::uint64_t(random()) << 32) | random());
        case 1:
            return std::nan(std::to_string(random() % 1000).c_str());
        case 2:
            return -0.0;
        case 3:
            return std::numeric_limits<double>::denorm_min() * double(random() % 9);
        case 4:
            return random() % 2 ? std::numeric_limits<double>::infinity() : -1e308;
        default:
            return 1.7e9 + double(random()) / 1000;
    }
}

}  // namespace

TEST(SaveEncoderAgain, AGameSaveWrittenOverItsLastBytesIsTheWholeSaveAfterAnyChange) {
    // The seed is fixed, so a failure at some step comes back at the same step with the same
    // changes before it.
    std::mt19937 random(20261224);
    test::FakeGame game = test::MakeGame(12, 3);
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(game);
    save.prefs = std::make_shared<Prefs>();
    save.prefs->SetInt("QuilloCat_reminingGoldOfMiniGame", 7);
    save.prefs->SetBool("Tutorial_Done", false);
    const char* names[] = {"Rex", "Rex2", "Мурзик", "Kitty 🐱", ""};
    // Picks one of the pets at random. There must be at least one, which holds because the change
    // that removes a pet never leaves fewer than two.
    auto pet = [&]() -> PetData& {
        auto at = game.pets.begin();
        std::advance(at, std::ptrdiff_t(random() % game.pets.size()));
        return *at->second;
    };
    // What changes between two saves; `values` when only numbers and switches do.
    struct Change {
        const char* what;
        // True is a promise the loop checks: such a change must be patched. False asks nothing
        // about the way taken, since the change may turn out to be none, as when a pet is given
        // the name it already has.
        bool values;
        std::function<void()> make;
    } changes[] = {
        {"money and the night switch", true,
         [&] {
             game.gold = std::int32_t(random());
             game.gems = -std::int32_t(random() % 100);
             game.isSleepingTime = random() % 2;
             game.lastDailyRewardTimestamp = AnyDouble(random);
         }},
        {"a pet's needs", true,
         [&] {
             PetData& p = pet();
             p.HungryPersent = AnyDouble(random);
             p.SatedTillTimestamp = AnyDouble(random);
             p.AllDreamsDuration = AnyDouble(random);
             p.IsX_X = random() % 2;
         }},
        {"every pet's levels", true,
         [&] {
             for (auto& [id, p] : game.pets)
                 p->HappinesPersent = AnyDouble(random);
         }},
        {"a food's count", true, [&] { game.foods.begin()->second = std::int32_t(random() % 50); }},
        {"a setting's number and switch", true,
         [&] {
             save.prefs->SetInt("QuilloCat_reminingGoldOfMiniGame", std::int32_t(random()));
             save.prefs->SetBool("Tutorial_Done", random() % 2);
         }},
        {"a pet renamed", false, [&] { pet().Name = names[random() % std::size(names)]; }},
        {"a pet adopted", false,
         [&] { game.AddPet("Cat_Ginger", names[random() % 4], 1.9e9 + random()); }},
        {"a pet gone", false,
         [&] {
             if (game.pets.size() > 2) game.pets.erase(game.pets.begin());
         }},
        {"a food bought or eaten up", false,
         [&] {
             // Works as a toggle: erase returns 0 when the food is not there, and only then is it
             // added, so the number of foods goes up and down by one.
             if (!game.foods.erase("Food_New")) game.foods["Food_New"] = 1;
         }},
        {"a new setting", false,
         [&] { save.prefs->SetInt("key" + std::to_string(random() % 90), 1); }},
        {"a text setting", false,
         [&] { save.prefs->SetString("language", random() % 2 ? "EN" : "RU"); }},
    };
    SaveEncoder encoder;
    int patched = 0, whole = 0;
    for (int i = 0; i < 3000; ++i) {
        const Change& change = changes[random() % std::size(changes)];
        SCOPED_TRACE(std::to_string(i) + ": " + change.what);
        change.make();
        save.playerData->Assign(game);  // as every frame's save refills its snapshot
        const auto bytes = Copy(encoder.Encode(save));
        // Holds for every step, patched or whole. The encoder lives through the entire loop, so a
        // byte patched wrongly once would also show in later steps.
        ASSERT_EQ(bytes, Whole(save));
        // The first save has nothing to be written over, so it is whole whatever the change was.
        if (i > 0 && change.values) {
            ASSERT_TRUE(encoder.LastWasPatched());
        }
        (encoder.LastWasPatched() ? patched : whole) += 1;
    }
    // Keeps the test from passing without having tried both ways. Five of the eleven changes are
    // values only, so about 3000 * 5 / 11 = 1364 steps must be patched, well above the 1000 asked
    // for.
    EXPECT_GT(whole, 500);
    EXPECT_GT(patched, 1000);
}

// A play-machine save is written over its last bytes too; the room's record, a record of another
// kind in between, and a game save of other pets are encoded whole.
TEST(SaveEncoderAgain, OtherRecordsAndOtherKindsAreEncodedWhole) {
    SaveEncoder encoder;
    PlayMachineData machine;
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        machine.BateriesAmount = std::int32_t(random() % 6);
        machine.LastRecievedBateryTimestamp = AnyDouble(random);
        ASSERT_EQ(Copy(encoder.Encode(machine)), Whole(machine));
        // All members of this record are numbers, so each save after the first can be patched.
        EXPECT_EQ(encoder.LastWasPatched(), i > 0);
    }
    const ImprovableItemsData room = test::MakeRoom(4);
    ASSERT_EQ(Copy(encoder.Encode(room)), Whole(room));
    ASSERT_EQ(Copy(encoder.Encode(room)), Whole(room));
    EXPECT_FALSE(encoder.LastWasPatched());  // the room's record is always encoded whole
    // The same kind as in the loop above, but the room was encoded since, so the encoder's last
    // bytes are no longer those of a play machine.
    ASSERT_EQ(Copy(encoder.Encode(machine)), Whole(machine));
    EXPECT_FALSE(encoder.LastWasPatched());

    // Round 0 follows a play machine, a record of another kind; round 1 follows a game save, but
    // one with two pets where this one has three.
    for (int round = 0; round < 2; ++round) {
        test::FakeGame game = test::MakeGame(round + 2, 9);
        auto save = std::make_unique<GameSaveData>();
        save->playerData = std::make_shared<PlayerData>(game);
        save->prefs = std::make_shared<Prefs>();
        ASSERT_EQ(Copy(encoder.Encode(*save)), Whole(*save));
        EXPECT_FALSE(encoder.LastWasPatched()) << round;
    }
}
