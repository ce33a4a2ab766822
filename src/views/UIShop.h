#pragma once
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "ui/UIAbstractView.h"

class ItemsRepo;
class SellingItemSO;
class UIShopSection;

// The shop: one section of things for sale at a time; opening it always shows the foods.
class UIShop final : public UIAbstractView {
public:
    engine::GameObject* shopSectionContainer =
        nullptr;                              // parent of the section; set with the scene
    engine::Template sectionTemplate;         // builds a UIShopSection; set with the scene
    UIShopSection* currentSection = nullptr;  // the section shown, if any

    void AwakeAction() override {}
    void Open() override;
    void Close() override;

    // The food tab's button.
    void switchToFoodSection();
    // Shows a catalogue's list, or a list of assets, in place of the section shown.
    void DisplaySection(const ItemsRepo* repo);
    void DisplaySection(std::vector<std::shared_ptr<SellingItemSO>> items);

private:
    void DestroyCurrentSection();
};
