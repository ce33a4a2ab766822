#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class UIFridgeSidebar;
class UIShop;

// The shop view and the fridge panel of the main scene, with their section and entry
// templates, built into the interface's views. The shop opens over a dimmed room in the centre
// of the screen; the fridge panel is a strip at the bottom-left that leaves the room free, so
// that a food can be dragged out of it onto a pet.
struct ShopObjects {
    UIShop* shop = nullptr;
    UIFridgeSidebar* fridge = nullptr;
    engine::GameObject* draggableItemContainer = nullptr;  // `dragged`
};

// Builds the shop and the fridge into `views`; a food taken out of the fridge is drawn in
// `dragged`, which lies over every view. Call it inside the scene's build.
ShopObjects BuildShop(engine::Scene& scene, engine::GameObject* views, engine::GameObject* dragged);

// The templates, for whoever lists assets or foods in a view of its own.
void ShopSectionTemplate(engine::GameObject& root);
void ShopItemTemplate(engine::GameObject& root);
void FridgeItemTemplate(engine::GameObject& root);
void DraggedFoodTemplate(engine::GameObject& root);
