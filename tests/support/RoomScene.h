#pragma once
// The main scene as the game builds it, on a screen that shows the whole room, with the
// services of the phone (adverts, the store) made afresh and the views a new player sees
// first closed.
#include <functional>
#include <initializer_list>
#include <string>

#include "support/SceneDriver.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace test {

// Makes the phone's services afresh once the scene has gone.
struct FreshServicesAfterwards {
    ~FreshServicesAfterwards();
};

class RoomScene : private FreshServicesAfterwards, public MainScene {
public:
    static constexpr double kNoon = test::kNoon;

    // `prepare` runs with the data directory in place, before the scene is built (to put
    // saves there). The shelter and the day's reward view a new player sees first are closed.
    explicit RoomScene(const std::function<void()>& prepare = {});

    void Frame(std::initializer_list<SDL_Event> events = {}) { SceneDriver::Frame(events); }
    // A tap on the middle of an interface element.
    void TapOn(const engine::GameObject& element) { Tap(element); }
    // A tap on a room object, where the camera shows it.
    void TapInRoom(const engine::GameObject& object);
    // An object below `root` by its path of names ("Content/playScreen"); fails the test when
    // there is none.
    static engine::GameObject& Child(engine::GameObject& root, const std::string& path);
};

}  // namespace test
