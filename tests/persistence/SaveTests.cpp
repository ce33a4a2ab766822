// Save: the held records, the log lines, the file names, broken files and the spare copy.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/Log.h"
#include "persistence/Save.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "support/FaultyFileSystem.h"
#include "support/SaveFixtures.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogCapture;

namespace {

// Gives each test its own temporary data directory and a capture of the log. Save is reached
// through static calls and holds records between them, so a test that wants the next load to come
// from the disk calls Save::Reset() first, as if a new process had started.
class SaveTest : public ::testing::Test {
protected:
    test::TempDataDir dir;
    LogCapture log;

    // Copies the encoder's output into a vector of its own, so the bytes can be kept, cut short or
    // compared however the shared encoder is used next.
    std::vector<std::uint8_t> Encoded(const GameSaveData& save) {
        auto bytes = encoder.Encode(save);
        return {bytes.begin(), bytes.end()};
    }
    std::vector<std::uint8_t> Encoded(const PlayMachineData& data) {
        auto bytes = encoder.Encode(data);
        return {bytes.begin(), bytes.end()};
    }
    // Puts bytes on the disk behind Save's back. The directory is made here because no save may
    // have run yet to make it.
    void WriteGameFile(const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(dir.SavesDir());
        test::WriteFile(dir.SaveFile("data"), bytes);
    }
    // Reads the file itself, not the record Save holds. The result has a separate member for each
    // kind of save, and a test looks at the one it expects to be filled.
    SaveDecoder::Result DecodeFile(const std::string& baseName) {
        return SaveDecoder::Decode(test::ReadFile(dir.SaveFile(baseName)));
    }
    // The lines logged that start with `prefix`.
    std::vector<LogCapture::Line> LinesStartingWith(const std::string& prefix) const {
        // Only the start of a line counts: the prefix "Savings broken" does not match "[WAR]
        // Savings broken, the spare copy...", which lets a test tell the two apart.
        std::vector<LogCapture::Line> lines;
        for (const auto& line : log.Lines())
            if (line.text.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    SaveEncoder encoder;
};

}  // namespace

TEST_F(SaveTest, TheSavesLiveInTheGameFilesDirectoryOfTheDataDirectory) {
    EXPECT_EQ(Save::savesDirName(), dir.SavesDir().string());
    EXPECT_EQ(Save::SavePath(Save::gameDataPath), dir.SaveFile("data").string());
    EXPECT_EQ(Save::SavePath(Save::playMachineDataPath), dir.SaveFile("pm_data").string());
}

TEST_F(SaveTest, WithoutASaveEveryLoadSaysSoAndTheStoreLivesUntilTheFirstSave) {
    EXPECT_EQ(Save::LoadGame(), nullptr);
    Save::Prefs()->SetInt("QuilloCat_reminingGoldOfMiniGame", 25);
    EXPECT_EQ(Save::LoadGame(), nullptr);
    // Two of the three lines come from the LoadGame calls. The third comes from the Prefs() call
    // between them, which looks for a save itself.
    EXPECT_EQ(log.Count("No savings found"), 3);
    EXPECT_TRUE(fs::is_directory(dir.SavesDir()));
    // The second failed load must not replace the store, or the 25 set before it would be lost.
    EXPECT_EQ(Save::Prefs()->GetInt("QuilloCat_reminingGoldOfMiniGame"), 25);

    test::FakeGame game = test::MakeGame(2, 5);
    Save::SaveGame(game);
    log.Clear();
    ASSERT_NE(Save::LoadGame(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // The earlier checks could be met from memory, so the file is decoded to show that the store
    // and the player were both written.
    SaveDecoder::Result onDisk = DecodeFile("data");
    EXPECT_EQ(onDisk.game->prefs->GetInt("QuilloCat_reminingGoldOfMiniGame"), 25);
    EXPECT_EQ(*onDisk.game->playerData, PlayerData(game));
}

TEST_F(SaveTest, AfterASaveTheSnapshotIsHeldAndTheFileIsNotReadAgain) {
    test::FakeGame game = test::MakeGame(3, 8);
    Save::SaveGame(game);
    // With the file gone, the load below can succeed only from the held snapshot.
    fs::remove(dir.SaveFile("data"));
    std::shared_ptr<GameSaveData> held = Save::LoadGame();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held->playerData, PlayerData(game));
    // Pointers are compared here, not values: the snapshot and the running game share one store,
    // and the same goes for the pet records. A pet changed after the save therefore shows its
    // change in the held snapshot too.
    EXPECT_EQ(held->prefs, Save::Prefs());
    EXPECT_EQ(held->playerData->inventoryPets[0],
              game.pets.begin()->second);  // the records themselves
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveTest, ASnapshotSomeoneHoldsIsNeverChangedByTheNextSave) {
    test::FakeGame game = test::MakeGame(1, 2);
    game.gold = 10;
    Save::SaveGame(game);
    // This pointer outlives the second save, which must therefore build a new snapshot instead of
    // filling the old one in place: the old one keeps 10, while the new one and the file have 20.
    std::shared_ptr<GameSaveData> first = Save::LoadGame();
    game.gold = 20;
    Save::SaveGame(game);
    EXPECT_EQ(first->playerData->Gold, 10);
    EXPECT_EQ(Save::LoadGame()->playerData->Gold, 20);
    EXPECT_EQ(DecodeFile("data").game->playerData->Gold, 20);
}

// The every-frame saves look for their directory only after a failure; one cleared away while
// the game runs is made again and both saves land in that same frame.
TEST_F(SaveTest, ASavesDirectoryRemovedWhileTheGameRunsIsMadeAgainByTheNextSaves) {
    test::FakeGame game = test::MakeGame(2, 3);
    auto machine = std::make_shared<PlayMachineData>();
    machine->BateriesAmount = 4;
    // These first saves make the directory and succeed, so the next ones start out with no reason
    // to look for it.
    Save::SaveGame(game);
    Save::SavePlayMachine(machine);
    fs::remove_all(dir.SavesDir());
    game.gold = 77;
    // The same record object is changed and handed over again, so the save has to go by its
    // contents and not by the pointer.
    machine->BateriesAmount = 5;
    Save::SaveGame(game);
    Save::SavePlayMachine(machine);
    EXPECT_EQ(DecodeFile("data").game->playerData->Gold, 77);
    EXPECT_EQ(DecodeFile("pm_data").playMachine->BateriesAmount, 5);
    // Recovery is silent. The message after << is evaluated only when the check fails, so front()
    // is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(SaveTest, TheStoreOfTheSaveBecomesTheStoreInUse) {
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(test::MakeGame(0, 1));
    save.prefs = std::make_shared<Prefs>();
    save.prefs->SetString("LanguageValue", "UA");
    WriteGameFile(Encoded(save));
    // The store is asked for before any LoadGame, so Prefs() has to read the save by itself to
    // find "UA".
    EXPECT_EQ(Save::Prefs()->GetString("LanguageValue"), "UA");
    EXPECT_EQ(Save::LoadGame()->prefs, Save::Prefs());
}

TEST_F(SaveTest, ASaveWithoutAStoreLoadsWithADefaultStore) {
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(test::MakeGame(1, 1));
    // The store is left null in the encoded save, which is what the load has to fill in.
    WriteGameFile(Encoded(save));
    std::shared_ptr<GameSaveData> loaded = Save::LoadGame();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->prefs, nullptr);
    // First the identity, then the value: the default store put into the loaded save is also the
    // one the game goes on using.
    EXPECT_EQ(loaded->prefs, Save::Prefs());
    EXPECT_EQ(*loaded->prefs, Prefs());
}

TEST_F(SaveTest, BrokenGameSavesStartANewPlayerAndAreKept) {
    GameSaveData valid;
    valid.playerData = std::make_shared<PlayerData>(test::MakeGame(2, 4));
    valid.prefs = std::make_shared<Prefs>();
    std::vector<std::uint8_t> whole = Encoded(valid);
    // Three ways to be unusable: no bytes at all, a stream cut at half its length, and a
    // well-formed stream that holds a record of another kind.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"zero length", {}},
        {"truncated", {whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)}},
        {"a play-machine save", Encoded(PlayMachineData())},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each case needs a fresh read and an empty log, or the answer and the lines of the case
        // before would be counted again.
        Save::Reset();
        log.Clear();
        WriteGameFile(bytes);
        EXPECT_EQ(Save::LoadGame(), nullptr);
        auto broken = LinesStartingWith("Savings broken\n");
        ASSERT_EQ(broken.size(), 1u);
        // The line must go on after the prefix, so the reason for the failure is logged as well.
        EXPECT_GT(broken[0].text.size(), std::string("Savings broken\n").size());
        EXPECT_EQ(broken[0].level, Log::Level::Info);
        EXPECT_EQ(*Save::Prefs(), Prefs());
        // The kept copy has one fixed name, so each case's broken file takes the place of the one
        // before it.
        EXPECT_EQ(test::ReadFile(dir.SavesDir() / "data.svgm.broken"), bytes);
    }
}

TEST_F(SaveTest, ABrokenSaveIsReplacedByTheWholeSpareBesideIt) {
    test::FakeGame game = test::MakeGame(2, 6);
    game.gold = 111;
    Save::SaveGame(game);
    game.gold = 222;
    // The second save leaves the first one's contents as the spare: 222 is now in the file and 111
    // beside it.
    Save::SaveGame(game);
    std::vector<std::uint8_t> newest = test::ReadFile(dir.SaveFile("data"));
    newest.resize(newest.size() - 10);
    test::WriteFile(dir.SaveFile("data"), newest);

    // Without this the held snapshot with 222 would answer, and the damaged file would not be
    // looked at.
    Save::Reset();
    std::shared_ptr<GameSaveData> loaded = Save::LoadGame();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->playerData->Gold, 111);
    EXPECT_EQ(LinesStartingWith("[WAR] Savings broken, the spare copy is loaded instead").size(),
              1u);
    EXPECT_TRUE(LinesStartingWith("Savings broken").empty());
    EXPECT_EQ(test::ReadFile(dir.SavesDir() / "data.svgm.broken"), newest);
    // The spare stays as it is; the next save goes to the file's name, the spare kept.
    EXPECT_FALSE(fs::exists(dir.SaveFile("data")));
    game.gold = 333;
    Save::SaveGame(game);
    EXPECT_EQ(DecodeFile("data").game->playerData->Gold, 333);
    EXPECT_EQ(SaveDecoder::Decode(test::ReadFile(dir.SavesDir() / "data.svgm.spare"))
                  .game->playerData->Gold,
              111);
}

TEST_F(SaveTest, ThePlayMachineRecordGivenToSaveIsTheOneLoaded) {
    EXPECT_EQ(Save::LoadPlayMachine(), nullptr);
    EXPECT_EQ(Save::LoadPlayMachine(), nullptr);
    EXPECT_EQ(log.Count("No savings found"), 2);
    auto record = std::make_shared<PlayMachineData>();
    record->BateriesAmount = 4;
    Save::SavePlayMachine(record);
    // The very object given to the save comes back. After the Reset below it is a new object read
    // from the file, so there only the values are compared.
    EXPECT_EQ(Save::LoadPlayMachine(), record);
    Save::Reset();
    std::shared_ptr<PlayMachineData> read = Save::LoadPlayMachine();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *record);
    EXPECT_EQ(read->Runner_MaxScore, 0);
}

TEST_F(SaveTest, APlayMachineFileOfAnotherKindHoldsNothingQuietly) {
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(test::MakeGame(0, 1));
    fs::create_directories(dir.SavesDir());
    // A whole game save can be decoded but has no play-machine record, which here gives null
    // without a log line. The reverse mix-up, a play-machine save under the game's name, is logged
    // as broken.
    test::WriteFile(dir.SaveFile("pm_data"), Encoded(save));
    EXPECT_EQ(Save::LoadPlayMachine(), nullptr);
    EXPECT_TRUE(LinesStartingWith("Savings broken").empty());
    test::WriteFile(dir.SaveFile("pm_data"), {});
    Save::Reset();
    EXPECT_EQ(Save::LoadPlayMachine(), nullptr);
    EXPECT_EQ(LinesStartingWith("Savings broken\n").size(), 1u);
}

TEST_F(SaveTest, ADataSaveIsCachedFromItsFirstReadOnly) {
    const std::string path = dir.SaveFile("ImprovableItemsData").string();
    EXPECT_EQ(Save::LoadData<ImprovableItemsData>(), nullptr);
    // A miss is not remembered for good: both calls log it, and the load after the save below
    // finds the file.
    EXPECT_EQ(Save::LoadData<ImprovableItemsData>(), nullptr);
    EXPECT_EQ(log.Count("[WAR] SaveUtil.LoadData<ImprovableItemsData> No savings found\n" + path),
              2);
    EXPECT_EQ(log.Lines().back().level, Log::Level::Warning);

    ImprovableItemsData room = test::MakeRoom(3);
    Save::SaveData(room);
    EXPECT_EQ(log.Count("[LOG] SaveUtil.SaveData<ImprovableItemsData> Saving done:\n" + path), 1);
    std::shared_ptr<ImprovableItemsData> loaded = Save::LoadData<ImprovableItemsData>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, room);
    EXPECT_EQ(log.Count("[LOG] SaveUtil.LoadData<ImprovableItemsData> File loaded:\n" + path), 1);

    Save::SaveData(test::MakeRoom(5));  // the cache is not touched by a save
    // The file now has the room of 5, yet the load returns the same object with the room of 3, and
    // the count of loaded lines stays at one.
    EXPECT_EQ(Save::LoadData<ImprovableItemsData>(), loaded);
    EXPECT_EQ(log.Count("[LOG] SaveUtil.LoadData<ImprovableItemsData> File loaded:\n" + path), 1);
}

// The room record is saved whenever the room is built: saved again unchanged, by this process or
// the next, its file is left as it is (flushed to the device, not written nor swapped); a
// changed record is written.
TEST_F(SaveTest, ARoomRecordSavedAgainUnchangedLeavesItsFileAsItIs) {
    const fs::path file = dir.SaveFile("ImprovableItemsData");
    const fs::path spare = dir.SavesDir() / "ImprovableItemsData.svgm.spare";
    Save::SaveData(test::MakeRoom(3));
    const std::vector<std::uint8_t> written = test::ReadFile(file);
    // Swapping or renaming gives a name another inode even when the bytes are equal, which
    // comparing contents would miss. A missing file counts as 0, so a spare that appears is
    // noticed too.
    const auto inode = [](const fs::path& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const auto fileInode = inode(file), spareInode = inode(spare);
    // The first pass saves again with Save's memory intact. The second does so after a Reset, when
    // only the file can tell that nothing changed.
    for (bool nextProcess : {false, true}) {
        if (nextProcess) Save::Reset();
        // No fault is set: it only counts the calls, and a new one in each pass starts from zero.
        test::FaultyFileSystem calls;
        Save::SaveData(test::MakeRoom(3));
        EXPECT_EQ(calls.Count(test::FaultyFileSystem::Op::Write), 0) << nextProcess;
        EXPECT_EQ(calls.Count(test::FaultyFileSystem::Op::Exchange) +
                      calls.Count(test::FaultyFileSystem::Op::Rename),
                  0)
            << nextProcess;
        EXPECT_EQ(calls.Count(test::FaultyFileSystem::Op::Sync), 1) << nextProcess;
        EXPECT_EQ(test::ReadFile(file), written);
        EXPECT_EQ(inode(file), fileInode);
        EXPECT_EQ(inode(spare), spareInode);
    }
    // One line from the first save and one from each pass: a save that leaves the file alone still
    // reports that it is done.
    EXPECT_EQ(
        log.Count("[LOG] SaveUtil.SaveData<ImprovableItemsData> Saving done:\n" + file.string()),
        3);
    Save::SaveData(test::MakeRoom(4));
    EXPECT_NE(test::ReadFile(file), written);
    EXPECT_EQ(*SaveDecoder::Decode(test::ReadFile(file)).items, test::MakeRoom(4));
}

TEST_F(SaveTest, ABrokenDataSaveIsAnErrorAndIsNotCached) {
    fs::create_directories(dir.SavesDir());
    test::WriteFile(dir.SaveFile("ImprovableItemsData"), std::vector<std::uint8_t>{0, 1, 2});
    EXPECT_EQ(Save::LoadData<ImprovableItemsData>(), nullptr);
    auto broken =
        LinesStartingWith("[ERR] SaveUtil.LoadData<ImprovableItemsData> Savings broken\n");
    ASSERT_EQ(broken.size(), 1u);
    // A data save logs this as an error, whereas a broken game save is logged at Info level.
    EXPECT_EQ(broken[0].level, Log::Level::Error);
    EXPECT_TRUE(fs::exists(dir.SavesDir() / "ImprovableItemsData.svgm.broken"));
    // The failed load must leave nothing behind in the cache, or the room of 2 saved here would
    // not be found.
    Save::SaveData(test::MakeRoom(2));
    ASSERT_NE(Save::LoadData<ImprovableItemsData>(), nullptr);
    EXPECT_EQ(*Save::LoadData<ImprovableItemsData>(), test::MakeRoom(2));
}

TEST_F(SaveTest, ASavesDirectoryThatCannotBeMadeIsLoggedAndSavingFails) {
    test::WriteFile(dir.SavesDir(),
                    std::vector<std::uint8_t>{1});  // a file where the directory should be
    EXPECT_FALSE(Save::CheckSavesDirectory());
    auto errors = LinesStartingWith("[ERR] CheckSavesDirectory \n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, Log::Level::Error);

    test::FakeGame game = test::MakeGame(1, 1);
    Save::SaveGame(game, Save::Durability::Device);
    EXPECT_EQ(LinesStartingWith("Saving error\n").size(), 1u);
    EXPECT_EQ(Save::LoadGame()->playerData->Gold, game.gold);  // held, and the game goes on
    Save::SaveData(test::MakeRoom(1));
    EXPECT_EQ(
        LinesStartingWith("[ERR] SaveUtil.SaveData<ImprovableItemsData> Saving error\n").size(),
        1u);
    // The one failed save logs both lines, so the done line marks the end of the call and is no
    // proof that a file was written.
    EXPECT_EQ(
        LinesStartingWith("[LOG] SaveUtil.SaveData<ImprovableItemsData> Saving done:\n").size(),
        1u);
}
