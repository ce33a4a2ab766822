/*
 * Passes a purchase of this species to the current controller's buyer, doing nothing when either
 * is absent, and reads the species' own fields from its JSON asset.
 */
#include "core/AnimalSO.h"

#include "core/ContentJson.h"
#include "core/IBuyer.h"
#include "core/IGameController.h"

void AnimalSO::Buy() {
    if (IBuyer* buyer = IGameController::_ ? IGameController::_->Buyer() : nullptr)
        buyer->BuyPet(this);
}

void AnimalSO::ReadFields(ContentJson& json) {
    json.Read("Age1AnimalAnimator", Age1AnimalAnimator);
    json.Read("Age2AnimalAnimator", Age2AnimalAnimator);
    json.Read("Age3AnimalAnimator", Age3AnimalAnimator);
    json.Read("petType", petType);
    json.Read("Breed", Breed);
}
