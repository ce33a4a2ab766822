#include "core/SellingItemSO.h"

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "inventory/InventoryController.h"

bool SellingItemSO::IsAbleToBuy() const {
    const InventoryController* inventory =
        GameController::_ ? GameController::_->inventory : nullptr;
    if (!inventory) return false;
    return (isDiamondPrice ? inventory->Gems : inventory->Gold) >= price;
}

bool SellingItemSO::FromJson(const nlohmann::json& j) {
    ContentJson json(j, name);
    json.ReadOptional("price", price);
    json.ReadOptional("isDiamondPrice", isDiamondPrice);
    json.Read("itemImage", itemImage);
    ReadFields(json);
    return json.ok();
}
