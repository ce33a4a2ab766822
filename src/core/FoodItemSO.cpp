/*
 * Passes a purchase of this food to the current controller's buyer, doing nothing when either is
 * absent, and reads the food's own fields from its JSON asset.
 */
#include "core/FoodItemSO.h"

#include "core/ContentJson.h"
#include "core/IBuyer.h"
#include "core/IGameController.h"

void FoodItemSO::Buy() {
    if (IBuyer* buyer = IGameController::_ ? IGameController::_->Buyer() : nullptr)
        buyer->BuyFood(this);
}

void FoodItemSO::ReadFields(ContentJson& json) {
    json.Read("eatingAnimation", eatingAnimation);
    json.Read("fillValue", fillValue);
    json.Read("foodFor", foodFor);
    json.Read("frigeImage", frigeImage);
}
