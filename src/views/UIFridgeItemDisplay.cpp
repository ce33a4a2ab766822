/*
 * Runs one food entry of the fridge, from its picture and count to dragging a portion onto a pet.
 * Update polls the inventory and removes the entry when the food runs out. In a drag, OnBeginDrag
 * makes the picture that follows the finger and moves the fridge away, OnDrag remembers the pet
 * under the finger, and OnEndDrag feeds it, takes one item if it was eaten and clears the drag's
 * state.
 */
#include "views/UIFridgeItemDisplay.h"

#include <algorithm>

#include "controllers/PlayerInput.h"
#include "core/FoodItemSO.h"
#include "core/IGameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "pets/PetController.h"
#include "pets/PetFood.h"
#include "views/UIFridgeSidebar.h"

UIFridgeItemDisplay* UIFridgeItemDisplay::Make(engine::Scene& scene,
                                               const engine::Template& itemTemplate,
                                               const FoodItemSO* food, engine::GameObject* parent) {
    // Filled in by the callback given to Instantiate; it stays null when the template brings no
    // entry component.
    UIFridgeItemDisplay* made = nullptr;
    // The food goes on the entry before its components are created, as if on the template.
    scene.Instantiate(
        [&](engine::GameObject& root) {
            itemTemplate(root);
            made = root.GetComponent<UIFridgeItemDisplay>();
            if (made) made->foodItem = food;
        },
        {}, parent, food ? food->name : "UIFridgeItemDisplay");
    if (!made) engine::Log::Error("UIFridgeItemDisplay: the entry template has no entry");
    return made;
}

void UIFridgeItemDisplay::Start() {
    if (!foodItem) {
        engine::Log::Error("UIFridgeItemDisplay: an entry without a food");
        return;
    }
    if (itemImage) {
        itemImage->sprite = engine::Resources::LoadSprite(foodItem->frigeImage);
        itemImage->preserveAspect = true;
    }
    itemName = foodItem->name;
    // Points at the inventory's own map, so Update sees its changes; while it is null, Update
    // leaves the entry as it is.
    if (IGameController::_ && IGameController::_->Inventory())
        foodInventory = &IGameController::_->Inventory()->foodInventory;
}

void UIFridgeItemDisplay::Update() {
    if (!foodInventory) return;
    auto it = foodInventory->find(itemName);
    // A food missing from the map and one with a count of zero are treated alike.
    if (it != foodInventory->end() && it->second > 0) {
        if (itemsAmount) itemsAmount->text = std::to_string(it->second);
    } else {
        scene().Destroy(&gameObject());
    }
}

void UIFridgeItemDisplay::OnDestroy() {
    // An entry can go in mid-drag; its picture hangs under the sidebar's container, not under the
    // entry, and would stay behind.
    if (lastDraggedItem) scene().Destroy(lastDraggedItem);
    lastDraggedItem = nullptr;
    if (UIFridgeSidebar* sidebar = Sidebar()) std::erase(sidebar->foodInFridge, this);
}

UIFridgeSidebar* UIFridgeItemDisplay::Sidebar() const {
    return gameObject().GetComponentInParent<UIFridgeSidebar>();
}

void UIFridgeItemDisplay::OnBeginDrag(const engine::ui::PointerEventData& data) {
    if (!foodItem) return;
    MakeDraggedImage();
    // Places the new picture at the finger at once instead of at the next move.
    OnDrag(data);
    if (UIFridgeSidebar* sidebar = Sidebar()) sidebar->MoveFridgeToHide(true);
    if (IGameController::_) IGameController::_->SetActionsFeeding();
}

void UIFridgeItemDisplay::MakeDraggedImage() {
    UIFridgeSidebar* sidebar = Sidebar();
    // The drag goes on without a picture: OnDrag and OnEndDrag test for it, and a pet can still be
    // fed.
    if (!dragTemplate || !sidebar || !sidebar->draggableItemContainer) {
        engine::Log::Error("UIFridgeItemDisplay: no dragged image or its container");
        return;
    }
    std::shared_ptr<engine::Sprite> picture = engine::Resources::LoadSprite(foodItem->frigeImage);
    lastDraggedItem = scene().Instantiate(
        [&](engine::GameObject& root) {
            dragTemplate(root);
            if (auto* image = root.GetComponent<engine::ui::Image>()) {
                image->sprite = picture;
                // The room under the food must stay reachable for the search of the pet.
                image->raycastTarget = false;
            }
        },
        {}, sidebar->draggableItemContainer, "LastDraggedItem");
}

void UIFridgeItemDisplay::OnDrag(const engine::ui::PointerEventData& data) {
    if (lastDraggedItem)
        if (auto* rect = lastDraggedItem->GetComponent<engine::ui::RectTransform>())
            rect->SetScreenPosition(data.position);
    // The last move comes with the release, after the input reader has already let go of the
    // pet under the finger: the pet found while the finger was down is the one fed.
    if (!PlayerInput::IsScreenAction()) return;
    InteractableComponent* under = InteractableComponent::LastInteractableItem;
    // Moving onto something that is not a pet clears the choice, as the cast then gives null.
    petToFeed = under ? dynamic_cast<PetController*>(under) : nullptr;
}

void UIFridgeItemDisplay::OnEndDrag(const engine::ui::PointerEventData& /*data*/) {
    // Must run before petToFeed is cleared; its result decides whether an item is taken, so a
    // refused food stays in the inventory.
    bool eaten = FeedThePet();
    if (lastDraggedItem) scene().Destroy(lastDraggedItem);
    lastDraggedItem = nullptr;
    if (eaten && IGameController::_ && IGameController::_->Inventory())
        IGameController::_->Inventory()->AddItem(foodItem, -1);
    if (UIFridgeSidebar* sidebar = Sidebar()) sidebar->MoveFridgeToHide(false);
    if (IGameController::_) IGameController::_->SetActionsDefault();
    petToFeed = nullptr;
}

bool UIFridgeItemDisplay::FeedThePet() {
    PetController* pet = LivePetToFeed();
    // Feed stands last in the chain, so it runs only with a live pet, its food part and a food all
    // present.
    return pet && pet->Food && foodItem && pet->Food->Feed(*foodItem);
}

PetController* UIFridgeItemDisplay::LivePetToFeed() const {
    if (!petToFeed) return nullptr;
    // Compares addresses without reading through petToFeed, since the remembered pet may have been
    // destroyed during the drag; a match is a pet still in the scene.
    for (PetController* pet : scene().FindObjectsOfType<PetController>())
        if (pet == petToFeed) return pet;
    return nullptr;
}
