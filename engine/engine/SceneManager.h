#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace engine {

// Scenes by name. Loading replaces the current scene at the end of the frame; static state
// (the held saves, the settings store, the services) lives on.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Asks for a scene to replace the current one after this frame; false for an unknown name.
    static bool LoadScene(const std::string& name);
    // Builds the named scene now (start of the program, tests); false for an unknown name.
    static bool LoadSceneNow(const std::string& name);
    static Scene* Current();

    // One frame: advances game time by `unscaledDelta` seconds, runs the scene's frame, then
    // replaces the scene if a load was asked for.
    static void Tick(float unscaledDelta);
    static void Render(Graphics& graphics);
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();
    // Destroys the current scene (end of the program, tests).
    static void Shutdown();
    // Forgets every registered scene (tests).
    static void ClearRegistry();

private:
    static void ApplyPendingLoad();
};

}  // namespace engine
