// quillo: the game. See the README for the options.
#include <cstdio>
#include <string>
#include <vector>

#include "core/ContentLibrary.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/SceneManager.h"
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
    RegisterGameScenes();
    if (!engine::SceneManager::IsRegistered(options->scene)) {
        std::string known;
        for (const std::string& name : engine::SceneManager::RegisteredNames())
            known += " " + name;
        std::fprintf(stderr, "quillo: unknown scene '%s'; the scenes are:%s\n",
                     options->scene.c_str(), known.c_str());
        return 2;
    }
    try {
        return engine::Application::Run(*options);
    } catch (const ContentError& e) {
        // The content is broken in a way the game cannot run with: say what, and stop.
        std::fprintf(stderr, "quillo: cannot start: %s\n", e.what());
        return 1;
    }
}
