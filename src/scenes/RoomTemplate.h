#pragma once
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class BathController;
class Fridge;
class FlatComponent;
class GameController;
class ImprovableItem;
class ItemsController;
class LampController;
class RoomLightController;
class VolumeController;
class Window;

// What BuildRoom made that the rest of the main scene links to.
struct RoomObjects {
    ItemsController* itemsController = nullptr;
    FlatComponent* flat = nullptr;
    engine::GameObject* flatItemsContainer = nullptr;  // the parent of droppings
    Window* window = nullptr;
    LampController* lamp = nullptr;
    Fridge* fridge = nullptr;  // its fridgeSidebarUI is the fridge panel, set by the views
    BathController* bath = nullptr;
    RoomLightController* roomLight = nullptr;
    VolumeController* volume = nullptr;
    std::vector<ImprovableItem*> furniture;    // the lamp among them
    engine::GameObject* editButton = nullptr;  // the interface button that switches edit mode
};

// Builds the room of the main scene as its layout (assets/room/layout.json) places it: walls
// and floor, window, lamp, fridge, bath, the furniture of the "Furniture" assets with their
// delivery boxes and edit icons, the day and night lights, the night filter and the room's
// edit button. A missing or bad layout throws ContentError, which stops the game's start. Call it
// inside the scene's build. When a game controller is given, its items controller and droppings
// container are linked to the room's. The room's own edit button is left out when the scene's
// interface brings one (`withEditButton` false).
RoomObjects BuildRoom(engine::Scene& scene, GameController* gameController = nullptr,
                      bool withEditButton = true);
