/*
 * Shows one list of species at a time and swaps it when a tab is pressed. A tab press sets the two
 * flags and calls ShowSection, which repaints the tabs and builds a section from SelectedSpecies.
 * Close destroys the section but leaves the flags, so the next Open builds a new list under the
 * tab chosen last.
 */
#include "views/UIShelter.h"

#include "core/AnimalSO.h"
#include "core/PetsRepo.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "inventory/InventoryController.h"
#include "views/UIShopSection.h"

void UIShelter::AwakeAction() {
    InventoryController::OnFirstEnter.Add(this, &UIShelter::Open);
    if (CatsButton) CatsButton->onClick.AddListener([this] { switchCatsSection(); });
    if (DogsButton) DogsButton->onClick.AddListener([this] { switchDogsSection(); });
}

void UIShelter::OnDestroy() {
    InventoryController::OnFirstEnter.Remove(this, &UIShelter::Open);
    UIAbstractView::OnDestroy();
}

void UIShelter::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
    ShowSection();
}

void UIShelter::Close() {
    DestroySection();
    DefaultClose();
}

void UIShelter::switchCatsSection() {
    m_ShowCats = true;
    m_ShowDogs = false;
    ShowSection();
}

void UIShelter::switchDogsSection() {
    m_ShowCats = false;
    m_ShowDogs = true;
    ShowSection();
}

// Cats win if both flags are set. Without a repo or a flag the result is empty, and ShowSection
// builds a section with no entries. Only pointers are copied, so the species themselves are shared
// with the repo.
std::vector<std::shared_ptr<SellingItemSO>> UIShelter::SelectedSpecies() const {
    if (!PetsRepo::_) return {};
    const auto* list = m_ShowCats   ? &PetsRepo::_->CatsList
                       : m_ShowDogs ? &PetsRepo::_->DogsList
                                    : nullptr;
    if (!list) return {};
    return {list->begin(), list->end()};
}

void UIShelter::ShowTabs() {
    auto paint = [this](engine::ui::Button* tab, bool selected) {
        if (!tab) return;
        if (auto* image = tab->GetComponent<engine::ui::Image>())
            image->sprite = selected ? BtnOn : BtnOff;
    };
    paint(CatsButton, m_ShowCats);
    paint(DogsButton, m_ShowDogs);
}

void UIShelter::ShowSection() {
    ShowTabs();
    if (!shopSectionContainer || !sectionTemplate) return;
    UIShopSection* previous = currentSection;
    currentSection =
        UIShopSection::Make(scene(), sectionTemplate, SelectedSpecies(), shopSectionContainer);
    // The old section goes even if Make returned null; `currentSection` then is null too and never
    // points at the destroyed one.
    if (previous) scene().Destroy(&previous->gameObject());
}

void UIShelter::DestroySection() {
    if (currentSection) scene().Destroy(&currentSection->gameObject());
    currentSection = nullptr;
}
