#pragma once
#include <memory>
#include <string>

#include "controllers/GameController.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "inventory/InventoryController.h"
#include "room/SleepTrigger.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"

// The main scene's controller object (game controller, inventory, night switch) in a scene of
// its own, driven frame by frame with a chosen frame duration.
class ControllerScene {
public:
    // The wall clock starts at `now` (unix seconds) and moves with the frames.
    explicit ControllerScene(double now = test::kMidnight);
    ~ControllerScene();

    // One frame of `seconds` of game time; the fake wall clock moves as much.
    void Frame(float seconds = 1.0f / 60);

private:
    test::TempDataDir m_saves;

public:
    std::string dataDir;  // the saves of this scene alone, removed with it
    engine::ScopedFakeClock clock;
    engine::Scene scene{"ControllerScene"};
    engine::GameObject* object = nullptr;
    GameController* controller = nullptr;
    InventoryController* inventory = nullptr;
    SleepTrigger* sleepTrigger = nullptr;
};
