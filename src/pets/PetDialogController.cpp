#include "pets/PetDialogController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"
#include "pets/PetRig.h"
#include "pets/PetSleep.h"

void PetDialogController::Awake() {
    pet = GetComponent<PetController>();
}

void PetDialogController::Start() {
    if (needsCloud) needsCloud->SetActive(false);
}

void PetDialogController::Update() {
    DisplayNeeds();
    PlaceOverHead();
}

// Over the back of the pet's head, so that the face stays in view, at the height of the pet
// as it stands at its age.
void PetDialogController::PlaceOverHead() {
    if (!needsCloud || !pet || !pet->petRig || !pet->petRig->built()) return;
    const float height = pet->petRig->StandingHeight();
    const float side = pet->petRig->flipX ? -1.0f : 1.0f;
    needsCloud->transform().localPosition = {side * 0.35f * height, height + 0.3f};
}

// The stored levels are compared, which do not change while the pet sleeps.
void PetDialogController::DisplayNeeds() {
    if (!pet || !pet->Data) return;
    const PetData& data = *pet->Data;
    if (data.HungryPersent < kNeedThreshold)
        DisplayNeed(Need::Food);
    else if (data.HappinesPersent < kNeedThreshold)
        DisplayNeed(Need::Love);
    else if (data.HygienePersent < kNeedThreshold)
        DisplayNeed(Need::Hygiene);
    else
        DisplayNeed(Need::No);
}

// A sleeping pet's needs wait for it to wake: the bubble would only cover its sleep.
void PetDialogController::DisplayNeed(Need need) {
    const bool asleep = pet && pet->Sleep && pet->Sleep->IsCurrentlySleeping();
    if (need == Need::No || asleep || (pet && pet->Data && pet->Data->IsX_X)) {
        m_shown = Need::No;
        if (needsCloud) needsCloud->SetActive(false);
        return;
    }
    m_shown = need;
    const std::shared_ptr<engine::Sprite>& icon = need == Need::Food   ? foodNeed
                                                  : need == Need::Love ? loveNeed
                                                                       : hygieneNeed;
    if (needImage && needImage->sprite != icon) needImage->sprite = icon;
    if (needsCloud) needsCloud->SetActive(true);
}
