// Every kind of record written by the encoder reads back equal, with the encoder's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "support/SaveFixtures.h"

TEST(SaveRoundTrip, GameSavesOfAnySizeReadBackEqual) {
    // One encoder serves all four sizes, so anything left over from a smaller save would show in
    // the next one.
    SaveEncoder encoder;
    for (int pets : {0, 1, 10, 50}) {
        SCOPED_TRACE(std::to_string(pets) + " pets");
        test::FakeGame game = test::MakeGame(pets, std::uint32_t(pets) + 7);
        GameSaveData save;
        save.playerData = std::make_shared<PlayerData>(game);
        save.prefs = std::make_shared<Prefs>();
        save.prefs->SetInt("QuilloCat_reminingGoldOfMiniGame", -12);
        save.prefs->SetString("ключ", "значение 🐾");
        // An empty key with an empty value is a setting like any other and must not be taken for
        // an unused slot.
        save.prefs->SetString("", "");
        SaveDecoder::Result result = SaveDecoder::Decode(encoder.Encode(save));
        ASSERT_EQ(result.kind, SaveKind::Game);
        EXPECT_EQ(*result.game, save);
    }
}

TEST(SaveRoundTrip, DoublesKeepEveryBit) {
    const double values[] = {-0.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             std::nan("0x5"),
                             0.1 + 0.2};
    SaveEncoder encoder;
    for (double value : values) {
        PlayMachineData data;
        data.LastRecievedBateryTimestamp = value;
        SaveDecoder::Result result = SaveDecoder::Decode(encoder.Encode(data));
        // The bits are compared because == would not do: it holds -0.0 equal to 0.0, and a NaN
        // unequal to itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.playMachine->LastRecievedBateryTimestamp),
                  std::bit_cast<std::uint64_t>(value));
    }
}

TEST(SaveRoundTrip, PlayMachineAndRoomReadBackEqual) {
    SaveEncoder encoder;
    PlayMachineData machine;
    machine.BateriesAmount = 3;
    machine.Runner_GamesPlayed = 9;
    EXPECT_EQ(*SaveDecoder::Decode(encoder.Encode(machine)).playMachine, machine);
    // Zero items checks that an empty room reads back as an empty list.
    for (int items : {0, 1, 12}) {
        ImprovableItemsData room = test::MakeRoom(items);
        EXPECT_EQ(*SaveDecoder::Decode(encoder.Encode(room)).items, room);
    }
}

TEST(SaveRoundTrip, AnEmptyFoodStockIsWrittenAsTwoEmptyArrays) {
    test::FakeGame game = test::MakeGame(0, 1);
    game.foods.clear();
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(game);
    save.prefs = std::make_shared<Prefs>();
    SaveEncoder encoder;
    auto bytes = encoder.Encode(save);
    // An empty string array record and an empty Int32 array record, not null members.
    const std::string text(bytes.begin(), bytes.end());
    // Record 17, a string array, with id 5 and length 0: 1 + 4 + 4 = 9 bytes. The length is passed
    // because a plain literal would stop at its first zero. The ids 5 and 6 follow from the order
    // in which the encoder numbers its objects.
    EXPECT_NE(text.find(std::string("\x11\x05\0\0\0\0\0\0\0", 9)), std::string::npos);
    // Record 15, a primitive array, with id 6, length 0 and element type 8 for Int32, which is
    // written even when there are no elements: 10 bytes.
    EXPECT_NE(text.find(std::string("\x0f\x06\0\0\0\0\0\0\0\x08", 10)), std::string::npos);
    auto player = SaveDecoder::Decode(bytes).game->playerData;
    EXPECT_TRUE(player->inventoryFoodKeys.empty());
    EXPECT_TRUE(player->inventoryFoodValues.empty());
}
