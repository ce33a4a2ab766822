/*
 * Carries one adoption from the choice of a species to its purchase. StartBuy stores the species
 * in `_pet` and fills the view; each change of the name field runs UpdateName, which readies the
 * confirm button, and ClickConfirmBuy hands species, name and sex to the inventory. `_pet` is the
 * state these steps share: while it is null, UpdateName and ClickConfirmBuy do nothing.
 */
#include "views/UISetPetData.h"

#include <filesystem>

#include "core/AnimalSO.h"
#include "core/IGameController.h"
#include "core/TextFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "inventory/InventoryController.h"
#include "ui/UIDefaultButton.h"

namespace {

// The name of a picture asset, as the picture bears it: its file name without folder and type.
std::string PictureName(const std::string& asset) {
    return std::filesystem::path(asset).stem().string();
}

void Show(engine::ui::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

void UISetPetData::AwakeAction() {
    gameObject().SetActive(false);
    if (petInput) {
        petInput->characterLimit = kNameLimit;
        // The string passed in is ignored: UpdateName reads the label `petName`, the same text
        // that HasName tests and the purchase uses.
        petInput->onValueChanged.AddListener([this](const std::string&) { UpdateName(petName); });
    }
    IGameController::OnBackButton.Add(this, &UISetPetData::Close);
    InventoryController::OnPetBuyClick.Add(this, &UISetPetData::StartBuy);
}

void UISetPetData::OnDestroy() {
    IGameController::OnBackButton.Remove(this, &UISetPetData::Close);
    InventoryController::OnPetBuyClick.Remove(this, &UISetPetData::StartBuy);
    UIAbstractView::OnDestroy();
}

void UISetPetData::StartBuy(AnimalSO* pet) {
    if (!pet) return;
    engine::Log::Info(PictureName(pet->itemImage));
    // A request that comes while the view is open is dropped, so the species on show and the name
    // being typed stay.
    if (gameObject().activeSelf()) return;
    DefaultOpen(Behaviour::OverCurrent);
    // ShowPrice hides the confirm button, so it has to run before the check below that shows it
    // again.
    ShowPrice(*pet);
    _pet = pet;
    if (petImage) petImage->sprite = engine::Resources::LoadSprite(pet->itemImage);
    if (breedInfo) breedInfo->text = FormatText(BREED_INFO_FORMAT, {pet->Breed});
    if (HasName() && confirmBuy) confirmBuy->gameObject().SetActive(true);
}

void UISetPetData::ShowPrice(const AnimalSO& pet) {
    if (confirmBuy) {
        confirmBuy->gameObject().SetActive(false);
        if (auto* label = confirmBuy->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            label->text = std::to_string(pet.price);
    }
    Show(coinImage, !pet.isDiamondPrice);
    Show(gemImage, pet.isDiamondPrice);
}

bool UISetPetData::HasName() const {
    return petName && !petName->text.empty();
}

void UISetPetData::UpdateName(engine::ui::Text* label) {
    if (!_pet || !label || label->text.empty() || !confirmBuy) return;
    // This runs on each change of the name: without the removal, typing "Tom" would leave three
    // pairs of listeners. The removal also takes the button's default ones, so they are put back
    // first.
    confirmBuy->onClick.RemoveAllListeners();
    if (auto* common = confirmBuy->GetComponent<UIDefaultButton>())
        common->AddDefaultListenersAgain();
    // The purchase is added before the clearing because it reads the name.
    confirmBuy->onClick.AddListener([this] { ClickConfirmBuy(); });
    confirmBuy->onClick.AddListener([this] { ClearName(); });
    confirmBuy->gameObject().SetActive(true);
}

void UISetPetData::ClickConfirmBuy() {
    if (!_pet || !HasName()) return;
    engine::Log::Info("click");
    // The name is passed on before Close, which empties the field.
    if (IGameController::_ && IGameController::_->Inventory())
        IGameController::_->Inventory()->AddItem(_pet, petName->text, isFemale && isFemale->isOn());
    _pet = nullptr;
    Close();
    CloseAllWindows();
}

void UISetPetData::ClearName() {
    if (petInput) petInput->SetText("");
}

void UISetPetData::Close() {
    ClearName();
    _pet = nullptr;
    DefaultClose();
}

// The view is opened by a species being chosen; opened on its own it has nothing to sell and
// keeps its confirm button hidden until one is chosen.
void UISetPetData::Open() {
    DefaultOpen(Behaviour::OverCurrent);
}
