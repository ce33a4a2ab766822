/*
 * Shows a pet's three needs as bars, each a picture under a mask whose width follows the need.
 * Start records the full mask widths, and ShowNeeds sends each need through SetBar, which scales
 * from those widths and picks the colour. The panel is visible while a pet is focused.
 */
#include "ui/UIHeaderStatusbar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "pets/PetData.h"
#include "ui/UIControls.h"

namespace {
float WidthOf(const IImage* mask) {
    return mask ? mask->width() : 0;
}
}  // namespace

void UIHeaderStatusbar::Start() {
    if (statusBar) statusBar->SetActive(false);
    for (IImage* bar : {foodStatusBar, happinesStatusBar, hygieneStatusBar})
        if (bar) bar->SetSprite(needLineGreen);
    // Measured before a bar is set, since SetBar narrows the same masks and a later reading would
    // take a shrunken width as full.
    foodStatusBarDefautSize = WidthOf(foodMask);
    happinesStatusBarDefautSize = WidthOf(happinesMask);
    hygieneStatusBarDefautSize = WidthOf(hygieneMask);
}

void UIHeaderStatusbar::Update() {
    if (statusBar) statusBar->SetActive(focusedPet != nullptr);
    // The focused pet's record is read here once the pets in the room are part of the game.
}

void UIHeaderStatusbar::OnDestroy() {
    if (_ == this) _ = nullptr;
}

void UIHeaderStatusbar::HidePetStats(PetController* pet) {
    // A call for a pet that is not the focused one leaves the focus alone.
    if (focusedPet == pet) focusedPet = nullptr;
}

void UIHeaderStatusbar::ShowNeeds(const PetData& pet) {
    SetFoodProgressBarValue(float(pet.HungryPersent));
    SetHappinesProgressBarValue(float(pet.HappinesPersent));
    SetHygieneProgressBarValue(float(pet.HygienePersent));
}

void UIHeaderStatusbar::SetFoodProgressBarValue(float value) {
    SetBar(foodStatusBar, foodMask, foodStatusBarDefautSize, value);
}

void UIHeaderStatusbar::SetHappinesProgressBarValue(float value) {
    SetBar(happinesStatusBar, happinesMask, happinesStatusBarDefautSize, value);
}

void UIHeaderStatusbar::SetHygieneProgressBarValue(float value) {
    SetBar(hygieneStatusBar, hygieneMask, hygieneStatusBarDefautSize, value);
}

void UIHeaderStatusbar::SetBar(IImage* bar, IImage* mask, float fullWidth, float value) {
    // A value of 0.5 on a 200-wide mask gives 100 and the orange picture; 1.4 counts as 1, so the
    // mask stays within its full width.
    value = std::clamp(value, 0.0f, 1.0f);
    SetCollorAccordingToValue(bar, value);
    if (mask) mask->SetWidth(value * fullWidth);
}

void UIHeaderStatusbar::SetCollorAccordingToValue(IImage* bar, float value) {
    if (bar) bar->SetSprite(PictureFor(value));
}

const std::shared_ptr<engine::Sprite>& UIHeaderStatusbar::PictureFor(float value) const {
    if (value > 0.66f) return needLineGreen;
    if (value > 0.33f) return needLineOrange;
    return needLineRed;
}
