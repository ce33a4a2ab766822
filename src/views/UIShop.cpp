/*
 * Shows one catalogue at a time in a section built from a template. Open and the food tab both end
 * in the list overload of DisplaySection, which puts a new section in place of `currentSection`;
 * Close destroys it.
 */
#include "views/UIShop.h"

#include <utility>

#include "core/FoodItemsRepo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "views/UIShopSection.h"

void UIShop::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
    DisplaySection(FoodItemsRepo::_);
}

void UIShop::Close() {
    DestroyCurrentSection();
    DefaultClose();
}

void UIShop::switchToFoodSection() {
    DisplaySection(FoodItemsRepo::_);
}

// With no catalogue the section already on show stays, as nothing is destroyed before the new list
// is known.
void UIShop::DisplaySection(const ItemsRepo* repo) {
    if (!repo) {
        engine::Log::Warning("UIShop: no catalogue to show");
        return;
    }
    DisplaySection(repo->itemsList);
}

void UIShop::DisplaySection(std::vector<std::shared_ptr<SellingItemSO>> items) {
    if (!sectionTemplate || !shopSectionContainer) {
        engine::Log::Error("UIShop: no section template or container");
        return;
    }
    UIShopSection* previous = currentSection;
    currentSection =
        UIShopSection::Make(scene(), sectionTemplate, std::move(items), shopSectionContainer);
    if (previous) scene().Destroy(&previous->gameObject());
}

void UIShop::DestroyCurrentSection() {
    if (currentSection) scene().Destroy(&currentSection->gameObject());
    // Reset so that a second Close does not destroy the same section again.
    currentSection = nullptr;
}
