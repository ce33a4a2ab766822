// quillo: the game. See the README for the options.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/ContentLibrary.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/FileWriter.h"
#include "engine/InputScript.h"
#include "engine/InputScriptPlayer.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "persistence/Save.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "quillo: %s\n%s\n", error.c_str(),
                     engine::CommandLine::Usage().c_str());
        return 2;
    }
    // Every file the game writes goes the save files' crash-safe way.
    engine::FileWriter::Install(&Save::ReplaceFile);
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
        code = engine::Application::Run(*options);
    } catch (const ContentError& e) {
        // The content is broken in a way the game cannot run with: say what, and stop.
        std::fprintf(stderr, "quillo: cannot start: %s\n", e.what());
        return 1;
    }
    if (script && !script->finished())
        engine::Log::Warning("The input script stopped at line " +
                             std::to_string(script->currentLine()) + ": the run ended first");
    return code;
}
