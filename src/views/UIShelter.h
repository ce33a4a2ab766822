#pragma once
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "ui/UIAbstractView.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
}
class SellingItemSO;
class UIShopSection;

// The shelter: lists the species that can be adopted, cats or dogs by tab, each with its
// picture and price in a shop section; choosing one starts the adoption. It opens by itself on the
// very first start of the game, so that a new player adopts a first pet.
class UIShelter final : public UIAbstractView {
public:
    // Set with the scene.
    engine::GameObject* shopSectionContainer = nullptr;  // where the list is placed
    engine::Template sectionTemplate;                    // builds one UIShopSection
    engine::ui::Button* CatsButton = nullptr;
    engine::ui::Button* DogsButton = nullptr;
    std::shared_ptr<engine::Sprite> BtnOn;   // the selected tab's picture
    std::shared_ptr<engine::Sprite> BtnOff;  // the other tab's

    bool m_ShowCats = true;
    bool m_ShowDogs = false;
    UIShopSection* currentSection = nullptr;  // the list shown, or none

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    void switchCatsSection();
    void switchDogsSection();

protected:
    void OnDestroy() override;

private:
    void ShowSection();
    void ShowTabs();
    std::vector<std::shared_ptr<SellingItemSO>> SelectedSpecies() const;
    void DestroySection();
};
