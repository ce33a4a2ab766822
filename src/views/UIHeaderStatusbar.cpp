/*
 * Shows the needs of one focused pet as three bars. PetController's events set and clear
 * focusedPet, and Update reads that pet's record every frame, so a change in a need appears
 * without a further notice. Each need goes through SetBar, which picks the bar's picture and
 * resizes its mask.
 */
#include "views/UIHeaderStatusbar.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"

namespace {
engine::ui::RectTransform* RectOf(const engine::ui::Image* mask) {
    return mask ? mask->rectTransform() : nullptr;
}
float WidthOf(const engine::ui::Image* mask) {
    engine::ui::RectTransform* rect = RectOf(mask);
    return rect ? rect->rect().width : 0;
}
}  // namespace

void UIHeaderStatusbar::Awake() {
    _ = this;
    PetController::OnInteractionInProgress.Add(this, &UIHeaderStatusbar::ShowPetStats);
    PetController::OnPetRemovedFromFlat.Add(this, &UIHeaderStatusbar::HidePetStats);
}

void UIHeaderStatusbar::Start() {
    if (statusBar) statusBar->SetActive(false);
    for (engine::ui::Image* bar : {foodStatusBar, happinesStatusBar, hygieneStatusBar})
        if (bar) bar->sprite = needLineGreen;
    // SetBar later shrinks these same masks, so the full widths must be read before the first
    // resize; a width read afterwards would already be a fraction of the full one.
    foodStatusBarDefautSize = WidthOf(foodMask);
    happinesStatusBarDefautSize = WidthOf(happinesMask);
    hygieneStatusBarDefautSize = WidthOf(hygieneMask);
}

void UIHeaderStatusbar::Update() {
    if (statusBar) statusBar->SetActive(focusedPet != nullptr);
    if (focusedPet && focusedPet->Data) ShowNeeds(*focusedPet->Data);
}

// The events are static and outlive this component; a subscription left behind would call into a
// destroyed object.
void UIHeaderStatusbar::OnDestroy() {
    PetController::OnInteractionInProgress.Remove(this, &UIHeaderStatusbar::ShowPetStats);
    PetController::OnPetRemovedFromFlat.Remove(this, &UIHeaderStatusbar::HidePetStats);
    if (_ == this) _ = nullptr;
}

// Another pet leaving the room does not disturb the bars of the focused one.
void UIHeaderStatusbar::HidePetStats(PetController* pet) {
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

void UIHeaderStatusbar::SetBar(engine::ui::Image* bar, engine::ui::Image* mask, float fullWidth,
                               float value) {
    // The clamp keeps the mask between empty and its full width: with a full width of 200, a value
    // of 0.5 gives 100 and the orange picture, and 1.3 gives 200 and green.
    value = std::clamp(value, 0.0f, 1.0f);
    SetCollorAccordingToValue(bar, value);
    if (engine::ui::RectTransform* rect = RectOf(mask))
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                        value * fullWidth);
}

void UIHeaderStatusbar::SetCollorAccordingToValue(engine::ui::Image* bar, float value) {
    if (bar) bar->sprite = PictureFor(value);
}

const std::shared_ptr<engine::Sprite>& UIHeaderStatusbar::PictureFor(float value) const {
    // The comparisons are strict, so exactly 0.66 is orange and exactly 0.33 is red.
    if (value > 0.66f) return needLineGreen;
    if (value > 0.33f) return needLineOrange;
    return needLineRed;
}
