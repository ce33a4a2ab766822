/*
 * Keeps a table of scene builders by name and at most one live scene, in one shared static state.
 * A name must be registered before it can be loaded. A normal load only records the name; the swap
 * waits until the running scene's frame has ended, while LoadSceneNow swaps at once.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> current;
    std::string pending;
};
// Constructed on first use, so registering from another file's static initializer finds the map
// ready.
State& S() {
    static State state;
    return state;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return S().builders.count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, builder] : S().builders)
        names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    // The last request in a frame wins: asking for A, then B builds only B.
    S().pending = name;
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build");
        return false;
    }
    // The old scene is gone (OnDestroy called) before the new one is created.
    S().current.reset();
    S().current = std::make_unique<Scene>(name);
    Scene& scene = *S().current;
    BuildScope build(scene);
    S().builders[name](scene);
    return true;
}

Scene* SceneManager::Current() {
    return S().current.get();
}

void SceneManager::Tick(float unscaledDelta) {
    Time::Step(unscaledDelta);
    if (S().current) S().current->RunFrame();
    // After RunFrame, so a scene asking for its replacement is not destroyed while its own code
    // runs.
    ApplyPendingLoad();
}

void SceneManager::ApplyPendingLoad() {
    if (S().pending.empty()) return;
    // Taken out before the builder runs, so a LoadScene call inside it stays pending for the next
    // tick.
    std::string name = std::move(S().pending);
    S().pending.clear();
    LoadSceneNow(name);
}

void SceneManager::Render(Graphics& graphics) {
    if (S().current) S().current->Render(graphics);
}

void SceneManager::SendApplicationPause(bool paused) {
    if (S().current) S().current->SendApplicationPause(paused);
}

void SceneManager::SendApplicationQuit() {
    if (S().current) S().current->SendApplicationQuit();
}

void SceneManager::Shutdown() {
    S().current.reset();
    S().pending.clear();
}

void SceneManager::ClearRegistry() {
    // Also drops the pending name, which would otherwise outlive its builder.
    Shutdown();
    S().builders.clear();
}

}  // namespace engine
