#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/ui/DragHandler.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class FoodItemSO;
class PetController;
class UIFridgeSidebar;

// One food in the fridge panel with its count. The player drags it onto a pet in the room to
// feed the pet; a meal the pet takes uses up one portion. The entry goes once the food is gone.
class UIFridgeItemDisplay final : public engine::Component, public engine::ui::DragHandler {
public:
    const FoodItemSO* foodItem = nullptr;  // put on before the entry is made

    // Set with the scene (the entry template).
    engine::ui::Image* itemImage = nullptr;
    engine::ui::Text* itemsAmount = nullptr;
    engine::Template dragTemplate;  // builds the image that follows the pointer during a drag

    // Before the first frame.
    std::string itemName;
    const std::map<std::string, int>* foodInventory = nullptr;

    engine::GameObject* lastDraggedItem = nullptr;  // the image being dragged, if any
    PetController* petToFeed = nullptr;             // the pet under the pointer, if any

    // Builds `itemTemplate` under `parent` for `food`; returns the new entry.
    static UIFridgeItemDisplay* Make(engine::Scene& scene, const engine::Template& itemTemplate,
                                     const FoodItemSO* food, engine::GameObject* parent);

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    UIFridgeSidebar* Sidebar() const;
    void MakeDraggedImage();
    bool FeedThePet();
    // The pet found during the drag, if it is still in the room.
    PetController* LivePetToFeed() const;
};
