#pragma once
// The main scene as the game builds it, loaded through the scene manager and driven frame by
// frame through the real input path, on a screen that shows the whole room.
#include <SDL.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Clock.h"
#include "engine/Vector2.h"
#include "scenes/BaseScene.h"
#include "support/ScopedDataDir.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class RoomScene {
public:
    static constexpr double kNoon = 1766491200.0;  // 2025-12-23 12:00 UTC

    // `prepare` runs with the data directory in place, before the scene is built (to put
    // saves there). The shelter and the day's reward view a new player sees first are closed.
    explicit RoomScene(const std::function<void()>& prepare = {});
    ~RoomScene();

    void Frame(std::initializer_list<SDL_Event> events = {});
    void Frames(int n);
    // A press and a release on a screen point, over two frames.
    void Tap(engine::Vector2 point);
    // A tap on the middle of an interface element.
    void TapOn(const engine::GameObject& element);
    // A tap on a room object, where the camera shows it.
    void TapInRoom(const engine::GameObject& object);
    // An object below `root` by its path of names ("Content/playScreen"); fails the test when
    // there is none.
    static engine::GameObject& Child(engine::GameObject& root, const std::string& path);

    ScopedDataDir saves;
    engine::ScopedFakeClock clock{kNoon};
    engine::Scene* scene = nullptr;
    BaseSceneObjects made;
};
