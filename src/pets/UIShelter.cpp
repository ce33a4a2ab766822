/*
 * Shows the species on sale, one tab at a time. Opening the view or pressing a tab leads to
 * ShowSection, which repaints the tabs and builds a fresh row of entries from the PetsRepo list
 * that the two section flags select. currentSection holds the row on display: ShowSection replaces
 * it and Close destroys it. Entries are laid out in code with the small helpers below, and a buy
 * button hands the purchase to the species itself.
 */
#include "pets/UIShelter.h"

#include "core/AnimalSO.h"
#include "core/PetsRepo.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "ui/UIDefaultButton.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;

// One species in the list: picture, breed and the buy button with the price, in canvas units.
constexpr Vector2 kEntrySize{150, 250};
constexpr float kSpacing = 12;
constexpr SDL_Color kInk{74, 52, 33, 255};
constexpr SDL_Color kOnButton{255, 255, 255, 255};

// The anchor doubles as the pivot, so a position is the offset between the same point of parent
// and child. In a 250 high entry, the picture at {0, -6} from the top covers 6 to 136 and the
// breed at -142 covers 142 to 176; the button, 6 above the bottom, starts at 184.
GameObject* Element(engine::Scene& scene, const std::string& name, GameObject* parent,
                    Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = scene.CreateGameObject(name, parent);
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

ui::Image* Picture(GameObject* object, const std::string& sprite, bool keepAspect) {
    auto* image = object->AddComponent<ui::Image>();
    image->sprite = engine::Resources::LoadSprite(sprite);
    image->preserveAspect = keepAspect;
    return image;
}

ui::Text* Label(GameObject* object, const std::string& text, float size, SDL_Color color) {
    auto* label = object->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bestFit = true;
    label->minFontSize = 12;
    label->font = "fonts/DejaVuSans-Bold.ttf";
    label->verticalAlign = ui::VerticalAlign::Middle;
    // Lets a press on the price reach the button underneath.
    label->raycastTarget = false;
    return label;
}

}  // namespace

void UIShelter::AwakeAction() {
    InventoryController::OnFirstEnter.Add(this, &UIShelter::Open);
    if (CatsButton) CatsButton->onClick.AddListener([this] { switchCatsSection(); });
    if (DogsButton) DogsButton->onClick.AddListener([this] { switchDogsSection(); });
}

void UIShelter::OnDestroy() {
    // The event belongs to the class and can outlive this view, so the subscription made in
    // AwakeAction has to be taken back here.
    InventoryController::OnFirstEnter.Remove(this, &UIShelter::Open);
    UIAbstractView::OnDestroy();
}

void UIShelter::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
    // Built anew on each opening, so the buy buttons reflect what the player can pay now.
    ShowSection();
}

void UIShelter::Close() {
    DestroySection();
    DefaultClose();
}

// Exactly one flag is left set by a tab press, and both must be right before ShowSection reads
// them.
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

// Cats win if both flags are set. With neither flag, or no repository, the list is empty and the
// section has no entries.
std::vector<std::shared_ptr<AnimalSO>> UIShelter::SelectedSpecies() const {
    if (!PetsRepo::_) return {};
    if (m_ShowCats) return PetsRepo::_->CatsList;
    if (m_ShowDogs) return PetsRepo::_->DogsList;
    return {};
}

void UIShelter::ShowTabs() {
    auto paint = [this](ui::Button* tab, bool selected) {
        if (!tab) return;
        if (auto* image = tab->GetComponent<ui::Image>()) image->sprite = selected ? BtnOn : BtnOff;
    };
    paint(CatsButton, m_ShowCats);
    paint(DogsButton, m_ShowDogs);
}

void UIShelter::ShowSection() {
    ShowTabs();
    if (!shopSectionContainer) return;
    // The old row is remembered first, because MakeSection's result overwrites the only pointer to
    // it.
    GameObject* previous = currentSection;
    currentSection = MakeSection(SelectedSpecies());
    if (previous) scene().Destroy(previous);
}

void UIShelter::DestroySection() {
    if (currentSection) scene().Destroy(currentSection);
    // Cleared so that the next ShowSection does not destroy the same row again.
    currentSection = nullptr;
}

GameObject* UIShelter::MakeSection(const std::vector<std::shared_ptr<AnimalSO>>& species) {
    GameObject* section = scene().CreateGameObject("ShelterSection", shopSectionContainer);
    section->AddComponent<ui::RectTransform>()->Stretch();
    auto* row = section->AddComponent<ui::HorizontalLayout>();
    row->spacing = kSpacing;
    row->rowAlign = ui::HorizontalAlign::Center;
    row->childAlign = ui::VerticalAlign::Middle;
    for (const auto& one : species)
        if (one) MakeEntry(section, one);
    return section;
}

// The entry's buy button can be pressed when the player could pay on opening; it is not
// refreshed later, and a purchase that cannot be paid changes nothing.
void UIShelter::MakeEntry(GameObject* section, const std::shared_ptr<AnimalSO>& chosen) {
    const AnimalSO& species = *chosen;
    engine::Scene& s = scene();
    // No position is given here, since the row's layout arranges the entries.
    GameObject* entry = Element(s, species.name, section, {0, 1}, {}, kEntrySize);
    Picture(Element(s, "Picture", entry, {0.5f, 1}, {0, -6}, {130, 130}), species.itemImage, true)
        ->raycastTarget = false;
    Label(Element(s, "Breed", entry, {0.5f, 1}, {0, -142}, {146, 34}), species.Breed, 20, kInk);
    GameObject* buy = Element(s, "BuyButton", entry, {0.5f, 0}, {0, 6}, {140, 60});
    Picture(buy, "ui/button", false);
    auto* button = buy->AddComponent<ui::Button>();
    buy->AddComponent<UIDefaultButton>();
    button->interactable = species.IsAbleToBuy();
    // Captures the shared pointer by value: the species stays alive with the button, after the
    // list passed to MakeSection is gone.
    button->onClick.AddListener([chosen] { chosen->Buy(); });
    const char* currency = species.isDiamondPrice ? "art/gem-stone" : "art/coin";
    Picture(Element(s, "Currency", buy, {0, 0.5f}, {10, 2}, {36, 36}), currency, true)
        ->raycastTarget = false;
    // The price starts at 50, just right of the currency picture, which ends at 10 + 36 = 46, and
    // ends at 132 inside the 140 wide button.
    Label(Element(s, "Price", buy, {0, 0.5f}, {50, 2}, {82, 44}), std::to_string(species.price), 24,
          kOnButton);
}
