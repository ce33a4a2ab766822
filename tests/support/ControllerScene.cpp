/*
 * Builds a small scene around one controller object and steps its clock and its frames together.
 */
#include "support/ControllerScene.h"

#include "persistence/Save.h"
#include "support/FrameDriver.h"

ControllerScene::ControllerScene(double now) : dataDir(m_saves.Path().string()), clock(now) {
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
    // The clock moves first, so code run in the frame already reads the new time.
    clock->Advance(seconds);
    test::RunStandaloneFrame(scene, seconds);
}
