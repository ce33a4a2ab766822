#include "pets/PetDialogController.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "persistence/PetData.h"
#include "pets/PetController.h"

void PetDialogController::Awake() {
    pet = GetComponent<PetController>();
}

void PetDialogController::Start() {
    if (needsCloud) needsCloud->SetActive(false);
}

void PetDialogController::Update() {
    DisplayNeeds();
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

void PetDialogController::DisplayNeed(Need need) {
    if (need == Need::No || (pet && pet->Data && pet->Data->IsX_X)) {
        m_shown = Need::No;
        if (needsCloud) needsCloud->SetActive(false);
        return;
    }
    m_shown = need;
    if (needImage)
        needImage->sprite = need == Need::Food   ? foodNeed
                            : need == Need::Love ? loveNeed
                                                 : hygieneNeed;
    if (needsCloud) needsCloud->SetActive(true);
}
