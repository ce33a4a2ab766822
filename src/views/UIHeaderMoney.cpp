/*
 * Writes the inventory's gold and gems into the header labels; while there is no controller or
 * inventory, the labels keep their last text.
 */
#include "views/UIHeaderMoney.h"

#include <string>

#include "core/IGameController.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"

void UIHeaderMoney::ShowMoney() {
    if (!IGameController::_ || !IGameController::_->Inventory()) return;
    const InventoryController& inventory = *IGameController::_->Inventory();
    if (goldText) goldText->text = std::to_string(inventory.Gold);
    if (gemsText) gemsText->text = std::to_string(inventory.Gems);
}

// An instance that has since taken over the shared pointer stays registered.
void UIHeaderMoney::OnDestroy() {
    if (_ == this) _ = nullptr;
}
