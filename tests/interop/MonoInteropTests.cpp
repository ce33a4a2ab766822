// The save files against the .NET peer: what Mono's BinaryFormatter writes loads field for
// field, what the game writes Mono reads back equal, and both write the very same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "persistence/Save.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveTrailer.h"
#include "support/SaveFixtures.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs a .NET program under Mono as a peer and compares its save files with the game's in both
// directions. The peer writes cases as a save with a JSON file of the same name beside it, and the
// tests decode the save and compare the two as JSON, or encode it again and compare bytes. For the
// way back, the game saves its own files, the peer reads them into JSON and rewrites them. The
// shared cases are written once before the first test and only read after that; tests that need
// other files make their own directories.
int RunPeer(const std::string& arguments) {
    // The arguments go to the shell as they are, with no quoting, so the paths passed in must not
    // contain spaces.
    std::string command = std::string(QUILLO_MONO) + " " + QUILLO_PEER + " " + arguments;
    return std::system(command.c_str());
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    // A missing or empty file makes parse throw, which fails the test instead of giving an empty
    // value to compare.
    return json::parse(in);
}

// The cases the peer writes, once for the whole program.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer, so that the directory lives from before the first test of the suite
        // until after its last one.
        s_cases = new test::TempDataDir();
        ASSERT_EQ(RunPeer("write-cases " + s_cases->Path().string()), 0);
    }
    static void TearDownTestSuite() {
        delete s_cases;
        s_cases = nullptr;
    }
    static std::vector<fs::path> MonoSaves() {
        std::vector<fs::path> saves;
        for (const auto& entry : fs::directory_iterator(s_cases->Path()))
            if (entry.path().extension() == ".svgm") saves.push_back(entry.path());
        // A directory iterator promises no order; sorting makes the tests go through the cases in
        // the same order on every run.
        std::sort(saves.begin(), saves.end());
        return saves;
    }

    static inline test::TempDataDir* s_cases = nullptr;
};

}  // namespace

TEST_F(MonoInterop, EverySaveMonoWritesLoadsFieldForField) {
    const auto saves = MonoSaves();
    // With no files found the loop would check nothing and the test would pass.
    ASSERT_GE(saves.size(), 9u);
    for (const fs::path& save : saves) {
        SCOPED_TRACE(save.filename().string());
        SaveDecoder::Result result = SaveDecoder::Decode(test::ReadFile(save));
        // The extension is replaced on a copy of the path, because save is const and names the
        // file next to the JSON.
        EXPECT_EQ(SaveJson::ToJson(result), ReadJson(fs::path(save).replace_extension(".json")));
    }
}

// An empty slot in the pets or the furniture entries holds nothing to load: it is dropped with
// one log line and the rest of the save is the game's, field for field.
TEST_F(MonoInterop, EmptySlotsOfRecordArraysAreDroppedAndTheRestLoads) {
    test::TempDataDir gaps;
    ASSERT_EQ(RunPeer("write-gaps " + gaps.Path().string()), 0);
    struct Case {
        const char* name;
        const char* saveName;
        std::vector<std::string> arrayPath;
    } cases[] = {
        {"game_pet_gaps", "data", {"playerData", "inventoryPets"}},
        {"items_gap", "ImprovableItemsData", {"improvableItems"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json expected = ReadJson(gaps.Path() / (std::string(c.name) + ".json"));
        // Walks a pointer down into expected, for example to playerData and then inventoryPets, so
        // that assigning through it later changes expected in place.
        json* array = &expected;
        for (const std::string& step : c.arrayPath)
            array = &(*array)[step];
        json kept = json::array();
        for (const json& slot : *array)
            if (!slot.is_null()) kept.push_back(slot);
        // Proves that the peer did write a null slot: [a, null, b] gives kept = [a, b], and 2 < 3.
        ASSERT_LT(kept.size(), array->size());
        *array = kept;

        test::TempDataDir dir;
        fs::create_directories(dir.SavesDir());
        // The load calls below take no path, so the peer's file is copied to the name under which
        // they look for it.
        fs::copy_file(gaps.Path() / (std::string(c.name) + ".svgm"), dir.SaveFile(c.saveName));
        engine::LogCapture log;
        json loaded;
        // saveName is a C string; making a std::string compares the text and not the pointers.
        if (c.saveName == std::string("data")) {
            auto save = Save::LoadGame();
            ASSERT_TRUE(save);
            loaded = SaveJson::ToJson(*save);
        } else {
            auto room = Save::LoadData<ImprovableItemsData>();
            ASSERT_TRUE(room);
            loaded = SaveJson::ToJson(*room);
        }
        EXPECT_EQ(loaded, expected);
        const auto texts = log.Texts();
        // Exactly one line for the whole load, however many slots were null.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& line) {
                                    return line.find("empty slot") != std::string::npos;
                                }),
                  1)
            << testing::PrintToString(texts);
    }
}

TEST_F(MonoInterop, TheGameWritesTheVeryBytesMonoWrites) {
    SaveEncoder encoder;
    for (const fs::path& save : MonoSaves()) {
        SCOPED_TRACE(save.filename().string());
        const std::vector<std::uint8_t> mono = test::ReadFile(save);
        SaveDecoder::Result result = SaveDecoder::Decode(mono);
        // The kind tells which of the three results to dereference. A span owns no bytes, so ours
        // is compared before the encoder is used again.
        std::span<const std::uint8_t> ours =
            result.kind == SaveKind::Game          ? encoder.Encode(*result.game)
            : result.kind == SaveKind::PlayMachine ? encoder.Encode(*result.playMachine)
                                                   : encoder.Encode(*result.items);
        // With both end iterators given, a difference in length counts as unequal too.
        EXPECT_TRUE(std::equal(ours.begin(), ours.end(), mono.begin(), mono.end()));
    }
}

// The files as the game writes them, trailer included: .NET stops at the stream's end, so it
// reads them field for field.
TEST_F(MonoInterop, MonoReadsBackEqualWhatTheGameSaves) {
    test::TempDataDir dir;
    test::FakeGame game = test::MakeGame(30, 77);
    // Mixes characters of one to four UTF-8 bytes. The cat lies outside the 16-bit range, so a
    // .NET string holds it as two units.
    game.pets.begin()->second->Name = "Барсик 🐈‍⬛ Ünal";
    // Set before SaveGame, so that the values are in place when the save is written.
    Save::Prefs()->SetInt("QuilloCat_reminingGoldOfMiniGame", 150);
    Save::Prefs()->SetString("LanguageValue", "UA");
    Save::SaveGame(game);
    auto machine = std::make_shared<PlayMachineData>();
    machine->BateriesAmount = 2;
    Save::SavePlayMachine(machine);
    Save::SaveData(test::MakeRoom(9));
    test::FakeGame empty = test::MakeGame(0, 1);
    empty.foods.clear();
    GameSaveData noPrefs;
    // Only playerData is filled in, and the encoder's output is written straight to disk, so this
    // file does not pass through Save and gets no trailer.
    noPrefs.playerData = std::make_shared<PlayerData>(empty);
    SaveEncoder encoder;
    const fs::path noPrefsPath = dir.SavesDir() / "no_prefs.svgm";
    test::WriteFile(noPrefsPath, encoder.Encode(noPrefs));

    const fs::path files[] = {dir.SaveFile("data"), dir.SaveFile("pm_data"),
                              dir.SaveFile("ImprovableItemsData"), noPrefsPath};
    std::string arguments = "read";
    for (const fs::path& file : files)
        arguments += " " + file.string();
    ASSERT_EQ(RunPeer(arguments), 0);
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        json expected = SaveJson::ToJson(SaveDecoder::Decode(test::ReadFile(file)));
        // The peer's suffix is added to the full file name, so no_prefs.svgm gives
        // no_prefs.svgm.mono.json.
        EXPECT_EQ(ReadJson(file.string() + ".mono.json"), expected);
    }
    // The loop above compares two readers with each other; this checks one value against the game
    // in memory, which a mistake shared by both readers could not hide.
    EXPECT_EQ(ReadJson(dir.SaveFile("data").string() + ".mono.json")["playerData"]["Gold"],
              game.gold);

    // Mono writing again what it read gives the game's stream back (without the trailer,
    // which only the game writes).
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const fs::path again = file.string() + ".mono.svgm";
        ASSERT_EQ(RunPeer("rewrite " + file.string() + " " + again.string()), 0);
        const std::vector<std::uint8_t> ours = test::ReadFile(file);
        const std::span<const std::uint8_t> stream = SaveTrailer::Stream(ours);
        // The files written through Save must be longer than their stream by exactly the trailer.
        if (file != noPrefsPath) {
            EXPECT_EQ(stream.size() + SaveTrailer::kSize, ours.size());
        }
        // Compares lengths as well as bytes, so extra bytes at the end of Mono's file would fail.
        EXPECT_TRUE(std::ranges::equal(test::ReadFile(again), stream));
    }
}
