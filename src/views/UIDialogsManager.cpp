/*
 * Connects game events to confirmation dialogs. Awake subscribes the handlers and OnDestroy
 * removes the same ones; each handler checks its dialog, gives the button an action and opens it.
 * The work itself, such as deleting, paying or refilling, is done inside that action when the
 * player presses, not when the event arrives.
 */
#include "views/UIDialogsManager.h"

#include "core/GameConfigRepo.h"
#include "core/IGameController.h"
#include "inventory/InventoryController.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AdsTVController.h"
#include "monetisation/UIIAPStore.h"
#include "monetisation/Yieldora.h"
#include "persistence/PetData.h"
#include "persistence/PlayMachineData.h"
#include "pets/PetsManager.h"
#include "playmachine/PlayMachineController.h"
#include "ui/UIDialogWindow.h"
#include "views/UIPetBookView.h"

namespace {
// Asked for at each use, so an action that runs later works with the inventory of that moment.
InventoryController* Inventory() {
    return IGameController::_ ? IGameController::_->Inventory() : nullptr;
}
}  // namespace

void UIDialogsManager::Awake() {
    UIPetBookView::OnDeleteButtonClick.Add(this, &UIDialogsManager::DeletePet);
    UIPetBookView::OnResurectButtonClick.Add(this, &UIDialogsManager::ResurectPet);
    PlayMachineController::OnChargeBateryClick.Add(this, &UIDialogsManager::ChargeBatery);
    YieldoraTool::AdsManager::OnRewardComplete.Add(this, &UIDialogsManager::DisplayAdsGemsReward);
    AdsTVController::OnAdsTVClick.Add(this, &UIDialogsManager::PlayADS);
}

void UIDialogsManager::OnDestroy() {
    UIPetBookView::OnDeleteButtonClick.Remove(this, &UIDialogsManager::DeletePet);
    UIPetBookView::OnResurectButtonClick.Remove(this, &UIDialogsManager::ResurectPet);
    PlayMachineController::OnChargeBateryClick.Remove(this, &UIDialogsManager::ChargeBatery);
    YieldoraTool::AdsManager::OnRewardComplete.Remove(this,
                                                      &UIDialogsManager::DisplayAdsGemsReward);
    AdsTVController::OnAdsTVClick.Remove(this, &UIDialogsManager::PlayADS);
}

void UIDialogsManager::DeletePet(std::shared_ptr<PetData> pet,
                                 std::shared_ptr<engine::Sprite> itemImage) {
    UIDialogWindow* dialog = deletePetConfirmation;
    if (!dialog || !pet) return;
    dialog->SetImage(std::move(itemImage));
    // The captured shared pointer keeps the pet's record alive while the dialog waits for the
    // press.
    dialog->SetActionForButton([dialog, pet] {
        if (InventoryController* inventory = Inventory()) inventory->petsInventory.erase(pet->ID);
        // Raised after the erase, so subscribers find the inventory without the pet.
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
    // With a price of 5, 5 gems enable the button and 4 do not; without an inventory it is
    // disabled.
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
    // An advert that was not completed opens no dialog, and so pays nothing.
    if (!isComplete || !dialog) return;
    dialog->SetActionForButton([dialog] {
        if (InventoryController* inventory = Inventory()) inventory->AdsGemsReward(true);
        OnADSRewardConfirm.Invoke(true);
        dialog->Close();
    });
    dialog->Open();
}

void UIDialogsManager::ChargeBatery(std::shared_ptr<PlayMachineData> data) {
    UIDialogWindow* dialog = buyEnergyConfirmation;
    if (!dialog || !data) return;
    // The record is shared with the caller, so the refill shows in the same data; the full amount
    // is set, not added to what is left.
    dialog->SetActionForButton([dialog, data] {
        InventoryController* inventory = Inventory();
        if (!inventory) return;
        // Unlike in the revive dialog, the gems are counted at the press, so those gained while
        // the dialog is open do count. Too few means leaving before the refill and the payment.
        if (inventory->Gems < GameConfigRepo::bateriesPrice) {
            // The store opens in place of the shown views: this dialog and the machine's close.
            UIIAPStore::NotEnoughMoney();
            return;
        }
        // A refill never starts a game by itself: the player presses play again.
        data->BateriesAmount = GameConfigRepo::maxBateriesAmount;
        // The price goes in as a negative amount, and the test above has shown that the gems cover
        // it.
        inventory->AddGems(-GameConfigRepo::bateriesPrice);
        dialog->Close();
    });
    dialog->Open();
}

void UIDialogsManager::PlayADS(AdsTVController* tv) {
    UIDialogWindow* dialog = showAdsConfirmation;
    if (!dialog || !tv) return;
    dialog->SetActionForButton([this, dialog, tv] {
        // Closed before the advert is asked for, so this dialog is not left open behind it.
        dialog->Close();
        if (yieldora && yieldora->Ads) yieldora->Ads->ShowRewardedAds();
        // Reached even when there is no advert service to show anything.
        tv->TurnTV(false);
    });
    dialog->Open();
}
