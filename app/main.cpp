// quillo: the game. See the README for the options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentLibrary.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/FileWriter.h"
#include "engine/GameInfo.h"
#include "engine/InputScript.h"
#include "engine/InputScriptPlayer.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/ui/EmojiSet.h"
#include "persistence/FileSystem.h"
#include "persistence/Save.h"
#include "scenes/GameScenes.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef QUILLO_VERSION
#define QUILLO_VERSION "unknown"
#endif

namespace {

const engine::GameInfo kGame{.title = "Quillo",
                             .organisation = "Quillo",
                             .dataFolder = "Quillo",
                             .defaultScene = "BaseScene",
                             .logName = "quillo"};

// Pictures come and go as the camera moves and views open and close. With a fixed threshold
// glibc maps each large picture on its own and gives its pages back when it goes, rather than
// growing the heap to the largest set of pictures ever held and keeping it. The threshold is
// low because small pictures come and go too (a particle's sizes, a label's letters, a pet's
// parts): kept in the heap, their freed blocks held 3 to 4 MB of it (a map a frame at most
// costs a few microseconds).
void ReturnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 * 1024);
#endif
}

constexpr const char* kUsage =
    "usage: quillo [OPTION]...\n"
    "A virtual-pet game: adopt, feed, stroke and wash cats and dogs.\n"
    "\n"
    "  --data-dir DIR        keep the saves and the log in DIR (default: the per-user folder)\n"
    "  --assets DIR          read the content assets from DIR\n"
    "  --scene NAME          start in another scene (default BaseScene)\n"
    "  --headless            no window: draw off-screen in fixed 1/60 s frames\n"
    "  --frames N            quit after N frames, as on a normal quit\n"
    "  --screenshot PATH     save the last frame as a PNG\n"
    "  --script FILE         play timed input from FILE (docs/script-format.md)\n"
    "  --now UNIX            start the wall clock at this unix time\n"
    "  --clock-rate R        wall-clock seconds per second of frames\n"
    "  --seed N              seed the game's random numbers\n"
    "  --size WxH            window or off-screen size in pixels (default 540x960)\n"
    "  --fps N               a window's frames a second, 1 to 1000 (default 60)\n"
    "  --timings             print when the game began, had its services and its scene,\n"
    "                        drew its first frame and quit (steady clock, nanoseconds;\n"
    "                        for the start-up benchmark)\n"
    "  --full-redraw         draw every frame whole, not only what changed since the last one\n"
    "  --debug               development overlay\n"
    "  --verbose             print every log line, not only warnings and errors\n"
    "  -h, --help            print this help and exit\n"
    "  --version             print the version and exit\n";

// The content folders the game is made of: without one of them it would run an empty room.
bool ContentFoldersPresent(std::string& reason) {
    const std::string assets = engine::Paths::AssetsPath();
    for (const char* folder : {"", "Foods", "Pets/Cats", "Pets/Dogs", "MiniGames", "Furniture"}) {
        const std::filesystem::path path =
            *folder ? std::filesystem::path(assets) / folder : std::filesystem::path(assets);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) continue;
        reason = std::string(*folder ? "the content folder " : "the assets folder ") +
                 path.lexically_normal().string() + " is missing";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    ReturnLargeBlocksWhenFreed();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "quillo: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::printf("quillo %s\n", QUILLO_VERSION);
        return 0;
    }
    if (options->scene.empty()) options->scene = kGame.defaultScene;
    // Every file the game writes goes the save files' crash-safe way; one game per data folder.
    engine::FileWriter::Install(&Save::ReplaceFile);
    // Emoji in names and labels are drawn with the game's own art.
    engine::ui::EmojiSet::SetSource({.folder = "art", .mapFile = "emoji-map.txt"});
    if (const char* call = std::getenv("QUILLO_KILL_AT_FILE_CALL"))  // the kill test's
        FileSystem::KillAtCall(std::atol(call));
    engine::Application::SetStartCheck([] {
        std::string reason;
        if (!ContentFoldersPresent(reason)) {
            std::fprintf(stderr, "quillo: cannot start: %s\n", reason.c_str());
            return false;
        }
        if (Save::LockSavesDirectory(reason)) return true;
        std::fprintf(stderr, "quillo: %s; this one stops without touching its saves\n",
                     reason.c_str());
        return false;
    });
    RegisterGameScenes();
    if (!engine::SceneManager::IsRegistered(options->scene)) {
        std::string known;
        for (const std::string& name : engine::SceneManager::RegisteredNames())
            known += " " + name;
        std::fprintf(stderr, "quillo: unknown scene '%s'; the scenes are:%s\n",
                     options->scene.c_str(), known.c_str());
        return 2;
    }
    // A bad script stops the run before it starts: a half-played script checks nothing.
    std::optional<engine::InputScriptPlayer> script;
    if (!options->script.empty()) {
        auto steps = engine::InputScript::Load(options->script, error);
        if (!steps) {
            std::fprintf(stderr, "quillo: %s\n", error.c_str());
            return 2;
        }
        script.emplace(std::move(*steps));
        engine::Application::SetFrameHook([&script](long) { script->OnFrame(); });
    }
    int code = 0;
    try {
        code = engine::Application::Run(*options, kGame);
    } catch (const ContentError& e) {
        // The content is broken in a way the game cannot run with: say what, and stop.
        std::fprintf(stderr, "quillo: cannot start: %s\n", e.what());
        return 1;
    }
    if (script && !script->failure().empty()) {
        std::fprintf(stderr, "quillo: %s\n", script->failure().c_str());
        return code;
    }
    if (script && !script->finished())
        engine::Log::Warning("The input script stopped at line " +
                             std::to_string(script->currentLine()) + ": the run ended first");
    return code;
}
