#include "views/UIDialogsManager.h"

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetsManager.h"
#include "ui/UIDialogWindow.h"
#include "views/UIPetBookView.h"

namespace {
InventoryController* Inventory() {
    return IGameController::_ ? IGameController::_->Inventory() : nullptr;
}
}  // namespace

void UIDialogsManager::Awake() {
    UIPetBookView::OnDeleteButtonClick.Add(this, &UIDialogsManager::DeletePet);
    UIPetBookView::OnResurectButtonClick.Add(this, &UIDialogsManager::ResurectPet);
}

void UIDialogsManager::OnDestroy() {
    UIPetBookView::OnDeleteButtonClick.Remove(this, &UIDialogsManager::DeletePet);
    UIPetBookView::OnResurectButtonClick.Remove(this, &UIDialogsManager::ResurectPet);
}

void UIDialogsManager::DeletePet(std::shared_ptr<PetData> pet,
                                 std::shared_ptr<engine::Sprite> itemImage) {
    UIDialogWindow* dialog = deletePetConfirmation;
    if (!dialog || !pet) return;
    dialog->SetImage(std::move(itemImage));
    dialog->SetActionForButton([dialog, pet] {
        if (InventoryController* inventory = Inventory()) inventory->petsInventory.erase(pet->ID);
        OnPetDeletConfirm.Invoke();
        dialog->Close();
    });
    dialog->Open();
}

void UIDialogsManager::ResurectPet(std::shared_ptr<PetData> pet,
                                   std::shared_ptr<engine::Sprite> itemImage) {
    UIDialogWindow* dialog = resurectPetConfirmation;
    if (!dialog || !pet) return;
    dialog->SetImage(std::move(itemImage));
    // Judged once, now: gems that arrive while the dialog is open do not enable it.
    InventoryController* inventory = Inventory();
    dialog->SetButtonInteractable(inventory && inventory->Gems >= GameConfigRepo::petResurectPrice);
    dialog->SetActionForButton([dialog, pet] {
        // The pets manager takes the gems and brings the pet back into the room.
        if (IGameController::_ && IGameController::_->Pets())
            IGameController::_->Pets()->Resurect(pet);
        dialog->Close();
    });
    dialog->Open();
}

void UIDialogsManager::DisplayAdsGemsReward(bool isComplete) {
    UIDialogWindow* dialog = rewardAdsConfirmation;
    if (!isComplete || !dialog) return;
    dialog->SetActionForButton([dialog] {
        if (InventoryController* inventory = Inventory()) inventory->AdsGemsReward(true);
        OnADSRewardConfirm.Invoke(true);
        dialog->Close();
    });
    dialog->Open();
}
