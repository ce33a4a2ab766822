#pragma once
// The whole main scene for the tests of the room's views, loaded as the current scene so that
// taps reach the room's objects through its physics, on a data folder of its own and a fake
// clock, driven frame by frame with the player's taps.
#include <functional>
#include <string>

#include "engine/Vector2.h"
#include "support/SceneDriver.h"

class ImprovableItem;
class InventoryController;
namespace engine {
class Component;
}  // namespace engine

namespace test {

constexpr double kDay = 86400;

class RoomViewsScene : public MainScene {
public:
    // `beforeFirstFrame` runs once the scene is made and the saves are read, before any
    // component's first frame: the place to set the player's purse and reward streak. A new
    // player's shelter is closed after the first frames unless `keepShelter`. `beforeLoad`
    // writes the saves the game starts from, into the scene's fresh data folder.
    explicit RoomViewsScene(const std::function<void(InventoryController&)>& beforeFirstFrame = {},
                            bool keepShelter = false, const std::function<void()>& beforeLoad = {});
    ~RoomViewsScene() override;

    // A tap on a point of the room, which the camera is first brought to.
    void TapInRoom(engine::Vector2 world);
    // Switches edit mode on with the room's button and taps the pencil of a piece.
    void EditStylesOf(const std::string& furniture);
    ImprovableItem* Furniture(const std::string& name) const;
    static bool Shown(const engine::Component* view);
};

}  // namespace test
