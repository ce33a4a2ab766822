#include "core/AnimalSO.h"

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "inventory/InventoryController.h"

void AnimalSO::Buy() {
    if (GameController::_ && GameController::_->inventory)
        GameController::_->inventory->PetBuyClick(this);
}

void AnimalSO::ReadFields(ContentJson& json) {
    json.Read("Age1AnimalAnimator", Age1AnimalAnimator);
    json.Read("Age2AnimalAnimator", Age2AnimalAnimator);
    json.Read("Age3AnimalAnimator", Age3AnimalAnimator);
    json.Read("petType", petType);
    json.Read("Breed", Breed);
}
