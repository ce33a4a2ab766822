#pragma once
#include <vector>

#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "ui/UIAbstractView.h"

namespace engine::ui {
class RectTransform;
}
class UIFridgeItemDisplay;

// The fridge's side panel: one entry per food in stock with its count. Dragging a food out of
// it onto a pet in the room feeds the pet; while the food is dragged the panel slides off.
class UIFridgeSidebar final : public UIAbstractView {
public:
    // Set with the scene.
    engine::GameObject* shelfFodContainer = nullptr;       // parent of the food entries
    engine::Template itemTemplate;                         // builds one UIFridgeItemDisplay
    engine::GameObject* draggableItemContainer = nullptr;  // parent of the dragged food image

    std::vector<UIFridgeItemDisplay*> foodInFridge;  // the entries made by the last LoadFridge
    engine::ui::RectTransform* _rt = nullptr;        // the panel's rectangle, at set-up
    engine::Vector2 defaultPosition;                 // its local position at set-up (canvas units)

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    // Makes an entry for every food in stock, in the stock's order.
    void LoadFridge();
    // Removes every entry and every dragged food image.
    void ClearFridge();
    // Slides the panel off to the left (true) or back in place (false).
    void MoveFridgeToHide(bool souldHide);

private:
    static void DestroyChildren(engine::GameObject& parent);
};
