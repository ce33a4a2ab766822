/*
 * Writes the inventory's gold and gems into two header labels at each ShowMoney call; without a
 * game or inventory the labels keep their old figures.
 */
#include "ui/UIHeaderMoney.h"

#include <string>

#include "core/GameController.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"

void UIHeaderMoney::ShowMoney() {
    if (!GameController::_ || !GameController::_->inventory) return;
    const InventoryController& inventory = *GameController::_->inventory;
    if (goldText) goldText->text = std::to_string(inventory.Gold);
    if (gemsText) gemsText->text = std::to_string(inventory.Gems);
}

void UIHeaderMoney::OnDestroy() {
    if (_ == this) _ = nullptr;
}
