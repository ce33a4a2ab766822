#include "core/FoodItemSO.h"

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "inventory/InventoryController.h"

void FoodItemSO::Buy() {
    if (GameController::_ && GameController::_->inventory)
        GameController::_->inventory->AddItem(this, 1);
}

void FoodItemSO::ReadFields(ContentJson& json) {
    json.Read("eatingAnimation", eatingAnimation);
    json.Read("fillValue", fillValue);
    json.Read("foodFor", foodFor);
    json.Read("frigeImage", frigeImage);
}
