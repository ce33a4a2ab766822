/*
 * Checks input scripts on three levels: the text parser with its error messages, the player that
 * turns steps into SDL events, and the quillo program run with a script file. In the playback
 * tests a script is parsed, handed to a player, and stepped through a loop that reads the queued
 * events into Input before the player pushes new ones. What the player pushes in one frame
 * therefore shows up in the line recorded for the next. The by-name tests add a small scene on top
 * of that loop, so that steps can look up their targets. The program tests see only exit codes,
 * console output and the files left in a scratch folder that the whole process shares.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "support/RunCommand.h"
#include "support/ScratchDir.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/InputScriptPlayer.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using Command = InputScript::Command;
namespace fs = std::filesystem;

// This test program's own folder: several programs (and several checkouts) run at once.
const fs::path& ScratchFolder() {
    // Made on the first call and kept until the process ends, so the returned reference stays
    // valid and files from different tests lie side by side. Tests therefore need distinct file
    // names.
    static const test::ScratchDir folder{"input-script"};
    return folder.path();
}

fs::path TempFile(const std::string& name, const std::string& text) {
    fs::path path = ScratchFolder() / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed out. Binary mode keeps the line ends exactly as the test
    // wrote them.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// ---- Reading scripts --------------------------------------------------------------------------

TEST(InputScriptParse, ReadsEveryStepWithItsLine) {
    const char* text =
        "# a little of everything\r\n"
        "\r\n"
        "  wait 3\r\n"
        "tap\t10 20   # the fridge\n"
        "press 1 2\n"
        "move 3 4\n"
        "move 5 6 7\n"
        "release\n"
        "back\n"
        "screenshot out/shot.png\n"
        "quit\n"
        "wait 0";
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps();
    // Fatal on purpose: the loop below indexes the steps by the expected list, and a shorter
    // result would be read past its end.
    ASSERT_EQ(s.size(), 10u);
    struct Expected {
        Command command;
        int x, y;
        long frames;
        int line;
    };
    // Columns are command, x, y, frames, source line. A move without a frame count gets 1, so
    // "move 3 4" expects 1 and "move 5 6 7" expects 7.
    const std::vector<Expected> expected = {
        {Command::Wait, 0, 0, 3, 3},  {Command::Tap, 10, 20, 1, 4},
        {Command::Press, 1, 2, 1, 5}, {Command::Move, 3, 4, 1, 6},
        {Command::Move, 5, 6, 7, 7},  {Command::Release, 0, 0, 0, 8},
        {Command::Back, 0, 0, 0, 9},  {Command::Screenshot, 0, 0, 0, 10},
        {Command::Quit, 0, 0, 0, 11}, {Command::Wait, 0, 0, 0, 12},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(s[i].command, expected[i].command) << i;
        EXPECT_EQ(s[i].line, expected[i].line) << i;
        EXPECT_EQ(s[i].frames, expected[i].frames) << i;
        // The zeros in the x and y columns of these two commands are only fillers and are not
        // compared.
        if (expected[i].command == Command::Wait || expected[i].command == Command::Screenshot)
            continue;
        EXPECT_EQ(s[i].x, expected[i].x) << i;
        EXPECT_EQ(s[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(s[7].path, "out/shot.png");

    auto empty = InputScript::Parse("# nothing to do\n\n", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->steps().empty());
}

TEST(InputScriptParse, StepsByNameKeepTheirTarget) {
    std::string error;
    // The third and fourth lines differ only in the frame count: the given 12 is kept, and leaving
    // it out gives 1. The last argument is the name that error messages put in front of the line
    // number.
    auto script = InputScript::Parse(
        "tap-on ShopView/CloseButton\npress-on fridge\nmove-to Tom 12\nmove-to Tom\ndump d.json\n",
        error, "shop.txt");
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->name(), "shop.txt");
    const auto& s = script->steps();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0].command, Command::TapOn);
    EXPECT_EQ(s[0].target, "ShopView/CloseButton");
    EXPECT_EQ(s[1].command, Command::PressOn);
    EXPECT_EQ(s[1].target, "fridge");
    EXPECT_EQ(s[2].command, Command::MoveTo);
    EXPECT_EQ(s[2].frames, 12);
    EXPECT_EQ(s[3].frames, 1);
    EXPECT_EQ(s[4].command, Command::Dump);
    EXPECT_EQ(s[4].path, "d.json");
}

TEST(InputScriptParse, EachMistakeNamesItsLine) {
    // Each pair is a faulty line and the message expected after the file name and line number.
    // Commands are case-sensitive, coordinates end at 100000, and a wait may be 0 frames while a
    // move needs at least 1. The number of twenty nines does not fit in 64 bits and must be
    // reported like other values out of range, not wrapped round.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 10", "'tap' takes X Y"},
        {"tap 10 20 30", "'tap' takes X Y"},
        {"press", "'press' takes X Y"},
        {"move 1 2 3 4", "'move' takes X Y [FRAMES]"},
        {"release now", "'release' takes nothing"},
        {"back 2", "'back' takes nothing"},
        {"type", "'type' takes TEXT"},
        {"type two words", "'type' takes TEXT"},
        {"quit now", "'quit' takes nothing"},
        {"screenshot", "'screenshot' takes PATH"},
        {"wait", "'wait' takes FRAMES"},
        {"tap ten 20", "bad number 'ten': a whole number from 0 to 100000 was expected"},
        {"tap 10 -5", "bad number '-5': a whole number from 0 to 100000 was expected"},
        {"tap 10 200000", "bad number '200000': a whole number from 0 to 100000 was expected"},
        {"press 1.5 2", "bad number '1.5': a whole number from 0 to 100000 was expected"},
        {"wait -1", "bad number '-1': a whole number from 0 to 1000000000 was expected"},
        {"wait 3x", "bad number '3x': a whole number from 0 to 1000000000 was expected"},
        {"wait 99999999999999999999",
         "bad number '99999999999999999999': a whole number from 0 to "
         "1000000000 was expected"},
        {"move 1 2 0", "bad number '0': a whole number from 1 to 1000000000 was expected"},
        {"tap-on", "'tap-on' takes PATH"},
        {"press-on A B", "'press-on' takes PATH"},
        {"move-to", "'move-to' takes PATH [FRAMES]"},
        {"move-to Fridge 0", "bad number '0': a whole number from 1 to 1000000000 was expected"},
        {"dump", "'dump' takes FILE"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        auto script =
            InputScript::Parse("# header\nwait 1\n" + line + "\nwait 1\n", error, "feed.txt");
        EXPECT_FALSE(script) << line;
        EXPECT_EQ(error, "feed.txt:3: " + reason) << line;
    }
}

TEST(InputScriptParse, FilesAreReadAndAnUnreadableOneIsNamed) {
    std::string error;
    fs::path good = TempFile("good.txt", "tap 1 2\n");
    auto script = InputScript::Load(good.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->steps().size(), 1u);

    auto empty = InputScript::Load(TempFile("empty.txt", "").string(), error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->steps().empty());

    fs::path bad = TempFile("bad.txt", "wait 1\nwait x\n");
    EXPECT_FALSE(InputScript::Load(bad.string(), error));
    EXPECT_EQ(error, bad.string() +
                         ":2: bad number 'x': a whole number from 0 to 1000000000 was expected");

    // The second path is the scratch folder itself: it exists but cannot be read as a file, and
    // must give the same message as a missing one.
    for (fs::path unreadable : {good.parent_path() / "missing.txt", good.parent_path()}) {
        EXPECT_FALSE(InputScript::Load(unreadable.string(), error));
        EXPECT_EQ(error, "cannot read the input script '" + unreadable.string() + "'");
    }
}

// ---- Playing scripts --------------------------------------------------------------------------

// Runs frames as the main loop does: the frame's events are polled into Input, then the script
// pushes the events of its next steps.
class InputScriptPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events that SDL queued while starting up would otherwise turn up in the first recorded
        // frame and upset the exact comparisons.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        SDL_Quit();
    }

    // One line per frame: the events the game read, then what Input made of them.
    std::vector<std::string> Play(const std::string& text, int frames) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // The function returns a value, so a fatal gtest assertion cannot be used here; this
        // return keeps the code below from using a script that was not parsed.
        if (!script) return {};
        // Declared ahead of the callbacks because they capture it by reference. The loop below
        // counts with this same variable, so a request is stamped with the frame in which the
        // player made it.
        int frame = 0;
        InputScriptPlayer::Actions actions;
        // Requests are appended and never cleared here, so a test that plays several scripts and
        // compares them must clear the list between runs.
        actions.screenshot = [&](std::string path) {
            requests.push_back(std::to_string(frame) + " screenshot " + path);
        };
        actions.quit = [&] { requests.push_back(std::to_string(frame) + " quit"); };
        actions.stop = [&] { requests.push_back(std::to_string(frame) + " stop"); };
        InputScriptPlayer player(std::move(*script), actions);
        std::vector<std::string> seen;
        for (frame = 0; frame < frames; ++frame) {
            // Reading comes before the player's turn. A press pushed in frame 0 is thus seen in
            // entry 1, and entry 0 holds nothing from the script. Swapping the two calls would
            // shift the expected lists by one frame.
            seen.push_back(ReadEvents());
            player.OnFrame();
        }
        // The player is local to this function, so its outcome is copied into the fixture for the
        // test to check.
        finished = player.finished();
        failure = player.failure();
        return seen;
    }

    static std::string ReadEvents() {
        // Starts the new frame before any event is handled, so that "down", "up" and "back" tell
        // of this frame alone while "held" carries over from earlier ones.
        Input::BeginFrame();
        SDL_PumpEvents();
        std::string line;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            line += Describe(e) + " ";
            Input::HandleEvent(e);
        }
        // Left of the bar are the raw events in queue order, right of it the state Input derived
        // from them. A frame without events starts with the bar itself.
        line += "|";
        if (Input::GetMouseButtonDown(0)) line += " down";
        if (Input::GetMouseButton(0)) line += " held";
        if (Input::GetMouseButtonUp(0)) line += " up";
        if (Input::GetBackKeyDown()) line += " back";
        Vector2 p = Input::mousePosition();
        // The casts cut off fractions, so the recorded position is in whole pixels.
        return line + " @" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }

    static std::string Describe(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                // The event carries the button state, which tells a move with the left button down
                // from a plain one. The motion that leads up to a press is therefore "motion", not
                // "drag".
                return std::string(e.motion.state & SDL_BUTTON_LMASK ? "drag" : "motion");
            case SDL_MOUSEBUTTONDOWN:
                return "press";
            case SDL_MOUSEBUTTONUP:
                return "release";
            case SDL_KEYDOWN:
                return e.key.keysym.sym == SDLK_ESCAPE ? "escape-down" : "key-down";
            case SDL_KEYUP:
                return e.key.keysym.sym == SDLK_ESCAPE ? "escape-up" : "key-up";
            case SDL_TEXTINPUT:
                return std::string("text:") + e.text.text;
            // Unforeseen events still leave a word in the line, so a stray one fails the
            // comparison instead of passing unnoticed.
            default:
                return "other";
        }
    }

    std::vector<std::string> requests;
    bool finished = false;
    std::string failure;
};

TEST_F(InputScriptPlayback, StepsReachInputAsSdlEventsFrameByFrame) {
    std::vector<std::string> seen = Play(
        "tap 100 200\n"
        "press 10 10\n"
        "move 40 70 3   # a drag\n"
        "release\n"
        "back\n"
        "type Mia\n"
        "wait 2\n"
        "screenshot shot.png\n"
        "quit\n",
        14);
    // A tap takes two frames, press then release. The move from 10,10 to 40,70 over 3 frames
    // advances by 10,20 a frame: 20,30, then 30,50, then 40,70. Both halves of the back key arrive
    // within one frame. The wait fills frames 9 and 10, so the screenshot and the quit share frame
    // 11.
    const std::vector<std::string> expected = {
        "| @0,0",
        "motion press | down held @100,200",
        "release | up @100,200",
        "motion press | down held @10,10",
        "drag | held @20,30",
        "drag | held @30,50",
        "drag | held @40,70",
        "release | up @40,70",
        "escape-down escape-up | back @40,70",
        "text:Mia | @40,70",
        "| @40,70",
        "| @40,70",
        "| @40,70",
        "| @40,70",
    };
    EXPECT_EQ(seen, expected);
    // Asked for in frame 11, after the two frames of waiting; the quit with it.
    EXPECT_EQ(requests, (std::vector<std::string>{"11 screenshot shot.png", "11 quit"}));
    EXPECT_TRUE(finished);
}

TEST_F(InputScriptPlayback, MoveWithoutFramesJumpsAndWaitingHoldsThePress) {
    // Frame 0 presses, 1 and 2 wait, 3 moves, 4 releases, and 5, the last one played, only begins
    // the final wait. The player is therefore not finished when the loop ends.
    std::vector<std::string> seen = Play("press 500 900\nwait 2\nmove 0 0\nrelease\nwait 3\n", 6);
    const std::vector<std::string> expected = {
        "| @0,0",           "motion press | down held @500,900",
        "| held @500,900",  "| held @500,900",
        "drag | held @0,0", "release | up @0,0",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(finished) << "three frames of waiting are left";
}

// A scene of the scene manager with a shop view whose close button covers pixels 400..480 x
// 40..120, and a bath in the world at the middle of the screen, 96 x 96 pixels.
class InputScriptByName : public InputScriptPlayback {
protected:
    void SetUp() override {
        InputScriptPlayback::SetUp();
        // Only stores the builder under a name; the objects come into being when the scene is
        // loaded below, after SDL and the screen size are set up.
        SceneManager::Register("ScriptTargets", [](Scene& scene) {
            scene.CreateGameObject("Main Camera")->AddComponent<Camera>();
            GameObject* bath = scene.CreateGameObject("Bath");
            auto sprite = std::make_shared<test::FlatTestSprite>(Vector2{96, 96});
            sprite->pixelsPerUnit = 96;
            bath->AddComponent<SpriteRenderer>()->sprite = sprite;
            GameObject* view = scene.CreateGameObject("ShopView");
            view->AddComponent<ui::RectTransform>()->Stretch();
            GameObject* close = scene.CreateGameObject("CloseButton", view);
            auto* rt = close->AddComponent<ui::RectTransform>();
            // Anchor and pivot are the lower left corner and y points up, so the button spans y
            // 840 to 920 of the 960 high view. Counted from the top, as mouse positions are, that
            // is 960 - 920 = 40 to 960 - 840 = 120, with the centre at 440,80.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->pivot = {0, 0};
            rt->anchoredPosition = {400, 840};
            rt->sizeDelta = {80, 80};
            close->AddComponent<ui::Button>();
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow("ScriptTargets"));
    }
    void TearDown() override {
        // The scene goes first, while SDL is still running; the base class shuts SDL down last.
        // Clearing the registry keeps this scene's builder from outliving the test.
        SceneManager::Shutdown();
        SceneManager::ClearRegistry();
        InputScriptPlayback::TearDown();
    }
};

TEST_F(InputScriptByName, StepsByNameActAtTheCentreOfTheirObject) {
    // The first step is in lower case and the third gives only the last part of the path, and both
    // must find the button. The two-frame move from the bath at 270,480 to the button at 440,80
    // passes the midpoint 355,280.
    std::vector<std::string> seen = Play(
        "tap-on shopview/closebutton\n"
        "press-on Bath\n"
        "move-to CloseButton 2\n"
        "release\n",
        7);
    const std::vector<std::string> expected = {
        "| @0,0",
        "motion press | down held @440,80",
        "release | up @440,80",
        "motion press | down held @270,480",
        "drag | held @355,280",
        "drag | held @440,80",
        "release | up @440,80",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(InputScriptByName, NoMatchStopsTheRunAtOnceNamingTheLine) {
    // Besides objects that do not exist, the list has a real button under the wrong parent and a
    // mere beginning of a name; neither may match.
    for (const char* missing : {"tap-on Fridge", "press-on ShopView/OkButton",
                                "move-to Bath/CloseButton 5", "tap-on Shop"}) {
        requests.clear();
        // Input is not reset between rounds, so the press of one round is still held in the next.
        // The checks below look only at entries 3 and 5, where 5,5 is held either way.
        std::vector<std::string> seen =
            Play(std::string("press 5 5\nwait 1\n") + missing + "\ntap 1 1\nquit\n", 6);
        // Cuts the path out of the step: first the command is dropped, then a frame count if there
        // is one. "move-to Bath/CloseButton 5" becomes "Bath/CloseButton".
        std::string wanted = std::string(missing).substr(std::string(missing).find(' ') + 1);
        wanted = wanted.substr(0, wanted.find(' '));
        EXPECT_EQ(failure, "script:3: no active object " + wanted);
        EXPECT_EQ(requests, std::vector<std::string>{"2 stop"}) << "no quit, nothing after it";
        // The press goes out in frame 0, the wait takes frame 1, and the lookup fails in frame 2,
        // whose events would show in entry 3.
        EXPECT_EQ(seen[3], "| held @5,5") << "no event of the failed step";
        EXPECT_EQ(seen[5], "| held @5,5") << "nor of a later one";
        EXPECT_TRUE(finished);
    }
}

TEST_F(InputScriptByName, DumpWritesTheSceneAndAnUnwritableOneStopsTheRun) {
    const fs::path& dir = ScratchFolder();
    fs::path file = dir / "dump.json";
    Play("dump " + file.string() + "\n", 1);
    EXPECT_TRUE(failure.empty()) << failure;
    std::ifstream in(file);
    // With exceptions switched off, a missing or broken file gives a discarded value, which fails
    // the array check below instead of throwing.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_array());
    // The scene's four objects are the camera, the bath, the view and its button, with the button
    // last. Its rectangle is in screen pixels counted from the top, hence y 40 and not 840.
    ASSERT_EQ(dump.size(), 4u);
    EXPECT_EQ(dump[3]["path"], "ShopView/CloseButton");
    EXPECT_EQ(dump[3]["rect"], nlohmann::json::parse(R"({"x":400,"y":40,"w":80,"h":80})"));

    // A folder cannot be opened for writing as a file, which forces the failure. The wait uses up
    // frame 0, so the stop comes in frame 1.
    Play("wait 1\ndump " + dir.string() + "\n", 3);
    EXPECT_EQ(failure, "script:2: cannot write the dump " + dir.string());
    EXPECT_EQ(requests, std::vector<std::string>{"1 stop"});
}

// ---- The quillo program -----------------------------------------------------------------------

using RunResult = CommandResult;

RunResult RunQuillo(const std::string& arguments) {
    fs::path quillo = fs::path(QUILLO_BINARY_DIR) / "quillo";
    EXPECT_TRUE(fs::exists(quillo)) << "build the quillo program first: " << quillo;
    // A data folder per test: the programs of several tests may run at once.
    fs::path data =
        ScratchFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Arguments are added after the fixed options; the output and exit code come back together for
    // the caller to judge.
    std::string command =
        quillo.string() + " --headless --data-dir " + data.string() + " " + arguments;
    return RunCommand(command);
}

TEST(InputScriptProgram, BadScriptStopsTheGameWithTheLineAndExitCodeTwo) {
    // The frame limit in the run below ends the program even if it were to accept the script, so a
    // regression shows as a wrong exit code.
    fs::path bad = TempFile("program-bad.txt", "wait 1\ntap 1\n");
    RunResult run = RunQuillo("--frames 5 --script " + bad.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(bad.string() + ":2: 'tap' takes X Y"), std::string::npos)
        << run.output;

    run = RunQuillo("--frames 5 --script " + (bad.parent_path() / "none.txt").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("cannot read the input script"), std::string::npos) << run.output;
}

TEST(InputScriptProgram, AMissingObjectEndsTheGameWithExitCodeThree) {
    fs::path script = TempFile("program-missing.txt", "wait 2\ntap-on NoSuchView/OkButton\nquit\n");
    // The frame limit is far off, so it is the failed lookup that has to end the run. Code 3 sets
    // this apart from an unusable script, which gives 2, and from the scripted quit, which gives
    // 0.
    RunResult run = RunQuillo("--frames 1000000 --script " + script.string());
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find(script.string() + ":2: no active object NoSuchView/OkButton"),
              std::string::npos)
        << run.output;
}

TEST(InputScriptProgram, ScriptTakesScreenshotsAndQuits) {
    fs::path shot = ScratchFolder() / "scripted.png";
    // A picture already lying there would let the signature check pass without a new screenshot.
    // Removing a file that does not exist is no error.
    fs::remove(shot);
    fs::path script =
        TempFile("program-good.txt",
                 "tap 270 480\nmove 300 500 4\nback\nscreenshot " + shot.string() + "\nquit\n");
    // Without the quit the run would last a million frames.
    RunResult run = RunQuillo("--frames 1000000 --script " + script.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream png(shot, std::ios::binary);
    // Zero-filled so that a missing or short file leaves bytes that cannot match. In a PNG file
    // the letters stand at bytes 1 to 3, after one leading byte.
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
