/*
 * Checks a price against the player's balance and loads the fields shared by everything the shop
 * sells.
 */
#include "core/SellingItemSO.h"

#include "core/ContentJson.h"
#include "core/IBuyer.h"
#include "core/IGameController.h"

bool SellingItemSO::IsAbleToBuy() const {
    // With no controller or no buyer, nothing counts as affordable.
    const IBuyer* buyer = IGameController::_ ? IGameController::_->Buyer() : nullptr;
    return buyer && buyer->Balance(isDiamondPrice) >= price;
}

bool SellingItemSO::FromJson(const nlohmann::json& j) {
    ContentJson json(j, name);
    json.ReadOptional("price", price);
    json.ReadOptional("isDiamondPrice", isDiamondPrice);
    json.Read("itemImage", itemImage);
    // The subclass reads through the same reader, so its errors also decide the result.
    ReadFields(json);
    return json.ok();
}
