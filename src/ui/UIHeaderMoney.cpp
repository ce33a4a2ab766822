#include "ui/UIHeaderMoney.h"

#include <string>

#include "core/GameController.h"
#include "inventory/InventoryController.h"
#include "ui/UIControls.h"

void UIHeaderMoney::ShowMoney() {
    if (!GameController::_ || !GameController::_->inventory) return;
    const InventoryController& inventory = *GameController::_->inventory;
    if (goldText) goldText->SetText(std::to_string(inventory.Gold));
    if (gemsText) gemsText->SetText(std::to_string(inventory.Gems));
}

void UIHeaderMoney::OnDestroy() {
    if (_ == this) _ = nullptr;
}
