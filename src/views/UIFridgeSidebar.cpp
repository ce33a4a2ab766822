/*
 * Fills the fridge panel from the player's food stock at each opening and empties it at closing.
 * Stock names are looked up in FoodItemsRepo, and a food found there becomes a UIFridgeItemDisplay
 * under shelfFodContainer. AwakeAction has to run before the panel is moved, since it records the
 * rectangle and the resting position that MoveFridgeToHide works from.
 */
#include "views/UIFridgeSidebar.h"

#include "core/FoodItemsRepo.h"
#include "core/IGameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "inventory/InventoryController.h"
#include "views/UIFridgeItemDisplay.h"

void UIFridgeSidebar::AwakeAction() {
    _rt = GetComponent<engine::ui::RectTransform>();
    if (_rt) defaultPosition = _rt->anchoredPosition;
}

void UIFridgeSidebar::Open() {
    ClearFridge();
    LoadFridge();
    DefaultOpen(Behaviour::InsteadOfCurrent);
}

void UIFridgeSidebar::Close() {
    ClearFridge();
    // A close in the middle of a drag (the back key) would otherwise leave the panel off-screen
    // for the next opening.
    MoveFridgeToHide(false);
    if (IGameController::_) IGameController::_->SetActionsDefault();
    DefaultClose();
}

void UIFridgeSidebar::LoadFridge() {
    // This empties the list alone; the entry objects go in ClearFridge, so a caller that skips it
    // would get the foods twice on the shelf.
    foodInFridge.clear();
    const InventoryController* inventory =
        IGameController::_ ? IGameController::_->Inventory() : nullptr;
    if (!inventory || !FoodItemsRepo::_ || !itemTemplate || !shelfFodContainer) {
        engine::Log::Error("UIFridgeSidebar: no stock, food catalogue or entry template");
        return;
    }
    for (const auto& [name, count] : inventory->foodInventory) {
        const FoodItemSO* food = FoodItemsRepo::_->getItemByName(name);
        // A stored name the catalogue does not know has no picture to show: it gets no entry.
        if (!food) {
            engine::Log::Warning("UIFridgeSidebar: unknown food " + name);
            continue;
        }
        if (auto* entry = UIFridgeItemDisplay::Make(scene(), itemTemplate, food, shelfFodContainer))
            foodInFridge.push_back(entry);
    }
}

void UIFridgeSidebar::ClearFridge() {
    if (!shelfFodContainer || !draggableItemContainer) {
        engine::Log::Error("UIFridgeSidebar: a container of the panel is missing");
        return;
    }
    DestroyChildren(*shelfFodContainer);
    DestroyChildren(*draggableItemContainer);
    foodInFridge.clear();
}

// The walk by index needs Destroy to leave the child list unchanged during the loop; if children
// went at once, every second one would be skipped.
void UIFridgeSidebar::DestroyChildren(engine::GameObject& parent) {
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        parent.scene().Destroy(parent.GetChild(i));
}

// Both places are worked out from defaultPosition, so repeated calls do not add up: with x 100 and
// width 300 the hidden x is 100 - 600 = -500 every time.
void UIFridgeSidebar::MoveFridgeToHide(bool souldHide) {
    if (!_rt) return;
    if (souldHide)
        _rt->anchoredPosition = {defaultPosition.x - 2 * _rt->rect().width, defaultPosition.y};
    else
        _rt->anchoredPosition = defaultPosition;
}
