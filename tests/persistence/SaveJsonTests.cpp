// The JSON form of the saves and the quillo-save tool that prints and reads it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "persistence/SaveEncoder.h"
#include "persistence/SaveJson.h"
#include "support/SaveFixtures.h"

using nlohmann::json;

namespace {

GameSaveData SampleGame() {
    GameSaveData save;
    test::FakeGame game = test::MakeGame(3, 9);
    // JSON has no number for NaN or an infinity, so the first pet carries one of each to test how
    // they are written.
    game.pets.begin()->second->HungryPersent = std::numeric_limits<double>::quiet_NaN();
    game.pets.begin()->second->AllDreamsDuration = -std::numeric_limits<double>::infinity();
    save.playerData = std::make_shared<PlayerData>(game);
    save.prefs = std::make_shared<Prefs>();
    // A key and a value outside ASCII, to show that UTF-8 text survives the way through JSON and
    // the tool's output.
    save.prefs->SetString("ключ", "🐾");
    return save;
}

}  // namespace

TEST(SaveJson, EveryKindReadsBackFromItsJson) {
    GameSaveData game = SampleGame();
    // The JSON goes through text and is parsed again, so the test also covers what is lost or
    // changed in printing.
    std::shared_ptr<GameSaveData> back =
        SaveJson::GameFromJson(json::parse(SaveJson::ToJson(game).dump()));
    // NaN is not equal to itself: compare the bytes the two records are written as.
    SaveEncoder a, b;
    auto original = a.Encode(game);
    auto again = b.Encode(*back);
    // With the ends of both ranges given, std::equal also compares their lengths.
    EXPECT_TRUE(std::equal(original.begin(), original.end(), again.begin(), again.end()));

    PlayMachineData machine;
    // The sum is 0.30000000000000004 and not 0.3; a double printed with too few digits would read
    // back as another value.
    machine.LastRecievedBateryTimestamp = 0.1 + 0.2;
    EXPECT_EQ(*SaveJson::PlayMachineFromJson(json::parse(SaveJson::ToJson(machine).dump())),
              machine);
    ImprovableItemsData room = test::MakeRoom(4);
    EXPECT_EQ(*SaveJson::ItemsFromJson(json::parse(SaveJson::ToJson(room).dump())), room);
}

TEST(SaveJson, TheShapeNamesTheMembersAsTheRecordsDo) {
    json game = SaveJson::ToJson(SampleGame());
    EXPECT_TRUE(game["playerData"].contains("Gold"));
    EXPECT_TRUE(game["playerData"]["inventoryPets"][0].contains("AnilalSOName"));
    // Written as a string, since JSON has no such number.
    EXPECT_EQ(game["playerData"]["inventoryPets"][0]["HungryPersent"], "NaN");
    // The sample sets only a text setting, so the integer table is empty. Its slots still appear,
    // all 100 of them, with null for a key that is not in use.
    EXPECT_EQ(game["prefs"]["intKeys"][0], nullptr);
    EXPECT_EQ(game["prefs"]["intKeys"].size(), 100u);
    // Item states are written as their numbers, not as names.
    EXPECT_EQ(SaveJson::ToJson(test::MakeRoom(1))["improvableItems"][0]["states"][0], 0);
}

TEST(SaveJson, JsonThatIsNoRecordIsRefusedWithWhereAndWhy) {
    json good = SaveJson::ToJson(SampleGame());
    struct Case {
        const char* name;
        // Spoils one thing in a JSON that is otherwise good. For example, 5000000000 is a proper
        // JSON number but above the Int32 limit of 2147483647, and a table that loses slot 0 has
        // 99 left.
        std::function<void(json&)> damage;
        const char* reason;
    } cases[] = {
        {"missing member", [](json& j) { j["playerData"].erase("Gold"); },
         "playerData: missing member \"Gold\""},
        {"unknown member", [](json& j) { j["playerData"]["Silver"] = 1; },
         "unknown member \"Silver\""},
        {"not an int32", [](json& j) { j["playerData"]["Gold"] = 5000000000LL; },
         "playerData.Gold"},
        {"short table", [](json& j) { j["prefs"]["boolValues"].erase(0); },
         "prefs.boolValues: expected 100 slots"},
        {"food lengths", [](json& j) { j["playerData"]["inventoryFoodValues"].push_back(1); },
         "differ in length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy, so the damage of one does not reach the next.
        json damaged = good;
        c.damage(damaged);
        try {
            SaveJson::GameFromJson(damaged);
            // Reached only when no error was thrown; the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SaveJson::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

namespace {

// Runs the tool through the shell and returns its exit code. Error messages are joined to the
// normal output, so `output` holds both. The arguments are split by the shell, so paths in them
// must not contain spaces.
int RunTool(const std::string& arguments, std::string* output = nullptr) {
    std::string command = std::string(QUILLO_BINARY_DIR) + "/quillo-save " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    // Reads until the tool closes its end, so that a long dump cannot fill the pipe and hold the
    // tool up before pclose waits for it.
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, got);
    int status = pclose(pipe);
    if (output) *output = text;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(QuilloSaveTool, DumpsChecksAndWritesSaves) {
    test::TempDataDir dir;
    const std::string json = (dir.Path() / "game.json").string();
    const std::string save = (dir.Path() / "data.svgm").string();
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before the tool opens it.
    std::ofstream(json) << SaveJson::ToJson(SampleGame()).dump(1);
    ASSERT_EQ(RunTool("from-json game " + json + " " + save), 0);
    std::string out;
    EXPECT_EQ(RunTool("check " + save, &out), 0);
    EXPECT_NE(out.find("GameSaveData"), std::string::npos);
    ASSERT_EQ(RunTool("dump " + save, &out), 0);
    // Before :: only types and namespaces are looked up, so `json` is the library's type here and
    // not the local path. The NaN in the sample is text in both values, so they can be equal.
    EXPECT_EQ(json::parse(out), SaveJson::ToJson(SampleGame())) << out.substr(0, 200);

    // A file cut short, and one with a byte of another save in it, fail the check.
    const std::vector<std::uint8_t> whole = test::ReadFile(save);
    // The good bytes are kept apart in `whole`, so the second damage is made to an entire file and
    // not to the shortened one.
    std::vector<std::uint8_t> bytes = whole;
    bytes.resize(bytes.size() - 20);
    test::WriteFile(save, bytes);
    EXPECT_EQ(RunTool("check " + save, &out), 1);
    EXPECT_NE(out.find("ends too early"), std::string::npos) << out;
    bytes = whole;
    // One bit changes and the length does not, so the check has to find this by the content.
    bytes[bytes.size() / 2] ^= 0x20;
    test::WriteFile(save, bytes);
    EXPECT_EQ(RunTool("check " + save, &out), 1);
    EXPECT_NE(out.find("torn or mixed"), std::string::npos) << out;
    EXPECT_EQ(RunTool("from-json chest " + json + " " + save, &out), 1);
    // A command without its file is a wrong call and gives 2, while a file or kind that is refused
    // gives 1.
    EXPECT_EQ(RunTool("dump", &out), 2);
}
