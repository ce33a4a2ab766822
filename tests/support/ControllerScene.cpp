#include "support/ControllerScene.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/Paths.h"
#include "persistence/Save.h"

namespace {
// A fresh directory per scene, so that every test starts as a new player.
std::string FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quillo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

ControllerScene::ControllerScene(double now) : dataDir(FreshDataDir()), clock(now) {
    engine::Paths::SetPersistentDataPath(dataDir);
    Save::Reset();
    engine::Time::Reset();
    engine::BuildScope build(scene);
    object = scene.CreateGameObject("GameController");
    sleepTrigger = object->AddComponent<SleepTrigger>();
    inventory = object->AddComponent<InventoryController>();
    controller = object->AddComponent<GameController>();
}

ControllerScene::~ControllerScene() {
    scene.Unload();
}

void ControllerScene::Frame(float seconds) {
    engine::Time::deltaTime = seconds;
    engine::Time::time += seconds;
    ++engine::Time::frameCount;
    clock->Advance(seconds);
    scene.RunFrame();
}
