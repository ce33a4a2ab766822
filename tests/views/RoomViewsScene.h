#pragma once
// The whole main scene for the tests of the room's views, loaded as the current scene so that
// taps reach the room's objects through its physics, on a data folder of its own and a fake
// clock, driven frame by frame with the player's taps.
#include <SDL.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Clock.h"
#include "engine/Vector2.h"
#include "scenes/BaseScene.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"

class ImprovableItem;
class InventoryController;
namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace test {

constexpr double kDay = 86400;

class RoomViewsScene {
public:
    // `beforeFirstFrame` runs once the scene is made and the saves are read, before any
    // component's first frame: the place to set the player's purse and reward streak. A new
    // player's shelter is closed after the first frames unless `keepShelter`. `beforeLoad`
    // writes the saves the game starts from, into the scene's fresh data folder.
    explicit RoomViewsScene(const std::function<void(InventoryController&)>& beforeFirstFrame = {},
                            bool keepShelter = false, const std::function<void()>& beforeLoad = {});
    ~RoomViewsScene();
    RoomViewsScene(const RoomViewsScene&) = delete;
    RoomViewsScene& operator=(const RoomViewsScene&) = delete;

    void Frame(std::initializer_list<SDL_Event> events = {});
    void Frames(int count);
    void Tap(engine::Vector2 screen);
    // A tap on the middle of an interface element, or on a component's element.
    void Tap(const engine::GameObject& element);
    void Tap(const engine::Component* control);
    // A tap on a point of the room, which the camera is first brought to.
    void TapInRoom(engine::Vector2 world);
    void BackKey();

    // Switches edit mode on with the room's button and taps the pencil of a piece.
    void EditStylesOf(const std::string& furniture);
    ImprovableItem* Furniture(const std::string& name) const;
    InventoryController& inventory() const;
    static bool Shown(const engine::Component* view);

    test::TempDataDir saves;
    engine::ScopedFakeClock clock{kNoon};
    engine::Scene* scene = nullptr;
    BaseSceneObjects made;
};

}  // namespace test
