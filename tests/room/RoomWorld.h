#pragma once
// A main scene for the room tests: the controller object (game controller, inventory, night
// switch), the items controller and whatever furniture a test adds, built together as the
// scene would be, and driven frame by frame on a fake clock.
#include <functional>
#include <memory>
#include <string>

#include "controllers/GameController.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "room/ItemsController.h"
#include "room/SleepTrigger.h"
#include "support/TestClock.h"

class ImprovableItem;
namespace engine {
class Sprite;
}

namespace roomtest {

class RoomWorld {
public:
    // Builds the scene; `more` adds objects inside the same build, so that every component of
    // the scene exists before any of them is created.
    explicit RoomWorld(const std::function<void(RoomWorld&)>& more = {}, bool night = false);
    ~RoomWorld();
    RoomWorld(const RoomWorld&) = delete;
    RoomWorld& operator=(const RoomWorld&) = delete;

    // A furniture object named `name` with a sprite renderer showing `scenePicture`.
    ImprovableItem* AddFurniture(const std::string& name, const std::string& scenePicture = "");
    // One frame of game time; the fake wall clock moves as much.
    void Frame(float seconds = 1.0f / 60);
    // Frames until `seconds` of game time have passed.
    void Run(float seconds);

    static std::shared_ptr<engine::Sprite> Picture(const std::string& name);

    engine::ScopedFakeClock clock{testclock::kMidnight};
    engine::Scene scene{"BaseScene"};
    GameController* controller = nullptr;
    SleepTrigger* sleepTrigger = nullptr;
    ItemsController* items = nullptr;
};

}  // namespace roomtest
