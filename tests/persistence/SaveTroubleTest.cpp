// Save files in trouble: reads that fail, files that cannot be read, torn files and hostile
// ones. Each load decides once what a file holds; nothing the player had is written over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "StreamBuilder.h"
#include "engine/Log.h"
#include "persistence/SafeFile.h"
#include "persistence/Save.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/nrbf/FormatError.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveFixtures.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using Op = test::FaultyFileSystem::Op;

namespace {

// 4 pets and 4321 gold, saved and then found on disk by a new process.
test::FakeGame SavedGame() {
    test::FakeGame game = test::MakeGame(4, 9);
    game.gold = 4321;
    Save::SaveGame(game);
    Save::Reset();
    return game;
}

int Lines(const LogCapture& log, const std::string& part) {
    int count = 0;
    for (const std::string& text : log.Texts())
        count += text.find(part) != std::string::npos;
    return count;
}

}  // namespace

// The night switch, the inventory and the game controller each load the game save when they are
// created: whatever the disk answers on later reads, they all get the first answer.
TEST(SaveTrouble, EveryLoadOfAProcessGetsTheAnswerOfItsFirstRead) {
    test::TempDataDir dir;
    SavedGame();
    test::FaultyFileSystem faults;
    faults.FailOp(Op::Read, EIO, "", 1);  // a passing read error: the read is tried again
    std::shared_ptr<GameSaveData> first = Save::LoadGame();
    ASSERT_NE(first, nullptr);
    for (int call = 0; call < 72; ++call)
        EXPECT_EQ(Save::LoadGame(), first);
    EXPECT_EQ(first->playerData->Gold, 4321);

    // Without a game save the answer is "none" every time, read once.
    Save::Reset();
    fs::remove(dir.SaveFile("data"));
    fs::remove(dir.SavesDir() / "data.svgm.spare");
    const int opensBefore = faults.Count(Op::Open);
    for (int call = 0; call < 73; ++call)
        EXPECT_EQ(Save::LoadGame(), nullptr);
    EXPECT_LE(faults.Count(Op::Open) - opensBefore, 1);
}

// A file that cannot be read is neither broken nor absent: it is kept as it is (moved aside to
// ".broken"), the whole spare stands in when there is one, and no save ever writes over it.
TEST(SaveTrouble, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    struct Case {
        const char* name;
        Op op;
        int error;
        bool spare;
    } cases[] = {
        {"I/O error, spare", Op::Read, EIO, true},
        {"I/O error, no spare", Op::Read, EIO, false},
        {"no permission", Op::Open, EACCES, false},
        {"no permission to look", Op::Stat, EACCES, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataDir dir;
        test::FakeGame older = test::MakeGame(2, 3);
        older.gold = 1234;
        Save::SaveGame(older);
        test::FakeGame game = SavedGame();
        if (!c.spare) fs::remove(dir.SavesDir() / "data.svgm.spare");
        const std::vector<std::uint8_t> original = test::ReadFile(dir.SaveFile("data"));
        LogCapture log;
        std::shared_ptr<GameSaveData> loaded;
        {
            test::FaultyFileSystem faults;
            faults.FailOp(c.op, c.error, "data.svgm", 3);  // every try of the one decision
            loaded = Save::LoadGame();
        }
        EXPECT_EQ(Lines(log, "No savings found"), 0);
        EXPECT_EQ(Lines(log, "cannot read the save"), 1);
        if (c.spare) {
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->playerData->Gold, 1234);
            EXPECT_FALSE(Save::TakeLostSaveNotice());
        } else {
            EXPECT_EQ(loaded, nullptr);
            EXPECT_TRUE(Save::TakeLostSaveNotice());  // the player is told, once
            EXPECT_FALSE(Save::TakeLostSaveNotice());
        }
        Save::SaveGame(test::MakeGame(0, 1));
        Save::SaveGame(test::MakeGame(0, 2));
        Save::SaveGame(test::MakeGame(0, 3));
        EXPECT_EQ(test::ReadFile(dir.SavesDir() / "data.svgm.broken"), original);
    }
}

// Larger than any save: kept the same way, read never.
TEST(SaveTrouble, AFileLargerThanAnySaveIsKeptUnread) {
    test::TempDataDir dir;
    Save::SaveGame(test::MakeGame(1, 1));
    SavedGame();
    fs::resize_file(dir.SaveFile("data"), SafeFile::kMaxFileSize + 1);
    LogCapture log;
    test::FaultyFileSystem faults;
    EXPECT_NE(Save::LoadGame(), nullptr);  // the spare
    EXPECT_EQ(faults.Count(Op::Read), 1);  // the spare's one read
    EXPECT_EQ(fs::file_size(dir.SavesDir() / "data.svgm.broken"), SafeFile::kMaxFileSize + 1);
}

// A broken file is kept once, by renaming: however often the game loads, nothing is read or
// written again.
TEST(SaveTrouble, ABrokenFileIsReadOnceAndKeptOnceWithoutACopy) {
    test::TempDataDir dir;
    fs::create_directories(dir.SavesDir());
    std::vector<std::uint8_t> junk(5 << 20, 0x5A);
    test::WriteFile(dir.SaveFile("data"), junk);
    LogCapture log;
    test::FaultyFileSystem faults;
    for (int call = 0; call < 73; ++call)
        EXPECT_EQ(Save::LoadGame(), nullptr);
    EXPECT_EQ(faults.Count(Op::Write), 0);
    EXPECT_LE(faults.Count(Op::Read), 2);  // the file, and a look for a spare
    EXPECT_EQ(test::ReadFile(dir.SavesDir() / "data.svgm.broken"), junk);
    EXPECT_EQ(Lines(log, "Savings broken"), 73);  // what each caller sees stays as it was
}

// The first page of an older save of the same length over a newer one, as a power cut can leave
// it: the trailer's check fails, and the whole spare is loaded instead of a blend.
TEST(SaveTrouble, ATornFileFailsItsCheckAndTheSpareIsLoaded) {
    test::TempDataDir dir;
    test::FakeGame older = test::MakeGame(30, 5);
    older.gold = 1111;
    test::FakeGame newer = test::MakeGame(30, 5);
    newer.gold = 2222;
    for (auto& [id, pet] : newer.pets)
        pet->HungryPersent = 0.25;
    std::vector<std::uint8_t> olderBytes;
    {
        Save::SaveGame(older);
        olderBytes = test::ReadFile(dir.SaveFile("data"));
        for (auto& [id, pet] : older.pets)  // the records are shared: keep the older values
            pet = std::make_shared<PetData>(*pet);
        Save::SaveGame(newer);
    }
    std::vector<std::uint8_t> torn = test::ReadFile(dir.SaveFile("data"));
    ASSERT_EQ(torn.size(), olderBytes.size());
    ASSERT_GT(torn.size(), 4096u);
    std::copy(olderBytes.begin(), olderBytes.begin() + 4096, torn.begin());
    test::WriteFile(dir.SaveFile("data"), torn);
    test::WriteFile(dir.SavesDir() / "data.svgm.spare", olderBytes);

    Save::Reset();
    EXPECT_THROW(SaveDecoder::Decode(torn), nrbf::FormatError);
    std::shared_ptr<GameSaveData> loaded = Save::LoadGame();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded->playerData, PlayerData(older));
}

// A file written by another program has no trailer and loads as it is.
TEST(SaveTrouble, AFileWithoutTheTrailerLoads) {
    test::TempDataDir dir;
    SaveEncoder encoder;
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(test::MakeGame(2, 4));
    fs::create_directories(dir.SavesDir());
    test::WriteFile(dir.SaveFile("data"), encoder.Encode(save));
    std::shared_ptr<GameSaveData> loaded = Save::LoadGame();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded->playerData, *save.playerData);
}

// 16 KB of room file whose 2000 furniture slots all refer to one entry of 500 styles: each slot
// is a copy, 38 MB in all. The reader refuses it instead of building it.
TEST(SaveTrouble, ARoomFileThatFansOutIsRefusedBeforeItIsBuilt) {
    constexpr int kSlots = 2000, kStyles = 500;
    StreamBuilder s;
    s.Header().Library();
    s.U8(5).ClassInfo(1, "ImprovableItemsData", {"improvableItems"});
    s.U8(4).Str("ImprovableItemsData+Item[]").I32(2).I32(2).Ref(3);
    s.U8(7).I32(3).U8(0).I32(1).I32(kSlots).U8(4).Str("ImprovableItemsData+Item").I32(2);
    s.U8(3).ClassInfo(4, "ImprovableItemsData+Item", {"soName", "ids", "states"}).I32(2);
    s.String(5, "Lamp").Ref(6).Ref(7);
    for (int i = 1; i < kSlots; ++i)
        s.Ref(4);
    s.U8(17).I32(6).I32(kStyles);
    for (int i = 0; i < kStyles; ++i)
        s.String(100 + i, "s" + std::to_string(i % 10));
    s.U8(15).I32(7).I32(kStyles).U8(8);
    for (int i = 0; i < kStyles; ++i)
        s.I32(0);
    const std::vector<std::uint8_t> bytes = s.End().bytes;
    ASSERT_LT(bytes.size(), 20000u);
    try {
        SaveDecoder::Decode(bytes);
        FAIL() << "a fanned-out room file was built";
    } catch (const nrbf::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("would take more than"), std::string::npos)
            << error.what();
    }
}

// The game never writes what it could not read back.
TEST(SaveTrouble, ASaveTooLargeToReadBackIsNotWritten) {
    test::TempDataDir dir;
    ImprovableItemsData small = test::MakeRoom(2);
    Save::SaveData(small);
    ImprovableItemsData huge = small;
    huge.improvableItems[0].ids[0].assign(SafeFile::kMaxFileSize, 'x');
    LogCapture log;
    Save::SaveData(huge);
    EXPECT_EQ(Lines(log, "Saving error"), 1);
    Save::Reset();
    std::shared_ptr<ImprovableItemsData> loaded = Save::LoadData<ImprovableItemsData>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, small);
}

// Every other file the game writes goes the saves' way: flushed before it takes the name, and
// never through a link standing at that name.
TEST(SaveTrouble, OtherFilesAreReplacedTheSavesWay) {
    test::TempDataDir dir;
    const fs::path outside = dir.Path() / "outside.txt";
    test::WriteFile(outside, std::vector<std::uint8_t>{'x'});
    const std::string path = (dir.Path() / "notifications.json").string();
    fs::create_symlink(outside, path);
    test::FaultyFileSystem faults;
    std::string error;
    ASSERT_TRUE(Save::ReplaceFile(path, "{}", error)) << error;
    ASSERT_TRUE(Save::ReplaceFile(path, "{\"nextId\": 2}", error)) << error;
    EXPECT_EQ(test::ReadFile(outside), std::vector<std::uint8_t>{'x'});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(test::ReadFile(path).size(), 13u);
    EXPECT_GE(faults.Count(Op::Sync), 4);  // the content and the directory, each time
}
