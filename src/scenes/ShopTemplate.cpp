/*
 * Puts together the shop view, the fridge strip and the small objects that fill them. BuildShop
 * makes both frames once and returns pointers to them. The sections, entries and dragged food are
 * not created there: their template functions are handed on as fields, from shop to section to
 * item, and from fridge to fridge item to dragged picture, for the views to build from. Each
 * template receives an object as its root and gives it a RectTransform before anything else. The
 * `dragged` layer is shared by the fridge and the returned ShopObjects.
 */
#include "scenes/ShopTemplate.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiParts.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIGridLayout.h"
#include "ui/UILocalisedText.h"
#include "views/UIFridgeItemDisplay.h"
#include "views/UIFridgeSidebar.h"
#include "views/UIShop.h"
#include "views/UIShopItemDisplay.h"
#include "views/UIShopSection.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

constexpr engine::Color32 kShelf{255, 250, 240, 200};  // the light place of one entry on a panel

// ---- the shop ----

GameObject* FoodTab(Scene& scene, GameObject* panel) {
    GameObject* tab = Element(scene, "FoodTab", panel, {0.5f, 1}, {0, -86}, {200, 56});
    AddButton(tab, "ui/button");
    AddLocalised(Element(scene, "Label", tab, {0.5f, 0.5f}, {0, 2}, {180, 48}), "shop.food", 28,
                 kOnButton);
    return tab;
}

UIShop* BuildShopView(Scene& scene, GameObject* views) {
    GameObject* view = ViewRoot(scene, "ShopView", views);
    auto* shop = view->AddComponentAfterBuild<UIShop>();
    GameObject* panel = ContentPanel(scene, view, {500, 700});
    PanelTitle(scene, panel, "shop.title", 38, -22, 56);
    GameObject* tab = FoodTab(scene, panel);
    // The sections stand on the panel's lower edge: 20 up and 520 tall ends at 540 of 700. The
    // food tab, 86 down and 56 tall, has its lower edge at 558, which leaves 18 units between
    // them.
    shop->shopSectionContainer = Element(scene, "Sections", panel, {0.5f, 0}, {0, 20}, {470, 520});
    shop->sectionTemplate = ShopSectionTemplate;
    // The pointer is captured by value because `shop` is a local here, and a press comes after
    // this function has returned.
    tab->GetComponent<ui::Button>()->onClick.AddListener([shop] { shop->switchToFoodSection(); });
    CloseCross(scene, panel, *shop);
    return shop;
}

// ---- the fridge ----

GameObject* FridgeTexts(Scene& scene, GameObject* panel) {
    AddLocalised(Element(scene, "Title", panel, {0, 1}, {18, -8}, {220, 40}), "fridge.title", 28)
        ->horizontalAlign = ui::HorizontalAlign::Left;
    AddLocalised(Element(scene, "Hint", panel, {0, 1}, {18, -44}, {420, 30}), "fridge.hint", 20)
        ->horizontalAlign = ui::HorizontalAlign::Left;
    return panel;
}

GameObject* Shelf(Scene& scene, GameObject* panel) {
    // Reaches from 12 to 132 above the panel's lower edge. The hint ends 74 below the top, at 146
    // of 220, so the two stay 14 units apart.
    GameObject* shelf = Element(scene, "Shelf", panel, {0.5f, 0}, {0, 12}, {500, 120});
    auto* row = shelf->AddComponent<ui::HorizontalLayout>();
    row->spacing = 0;
    row->rowAlign = ui::HorizontalAlign::Center;
    row->childAlign = ui::VerticalAlign::Middle;
    return shelf;
}

UIFridgeSidebar* BuildFridge(Scene& scene, GameObject* views, GameObject* dragged) {
    // Fits a screen 540 wide, from 8 to 532, and starts at 112, above the room's edit button,
    // which ends at 24 + 72 = 96.
    GameObject* panel = Element(scene, "FridgeSidebarView", views, {0, 0}, {8, 112}, {524, 220});
    auto* fridge = panel->AddComponentAfterBuild<UIFridgeSidebar>();
    AddPicture(panel, "ui/panel", false);
    panel->AddComponent<ui::PointerBlocker>();
    FridgeTexts(scene, panel);
    // A side panel over the room: taps beside it reach the room, so it has no background
    // that closes it; the fridge and the back key do.
    fridge->isClosingViewBackground = false;
    fridge->shelfFodContainer = Shelf(scene, panel);
    fridge->itemTemplate = FridgeItemTemplate;
    fridge->draggableItemContainer = dragged;
    CloseCross(scene, panel, *fridge);
    return fridge;
}

}  // namespace

void ShopSectionTemplate(GameObject& root) {
    root.AddComponent<ui::RectTransform>()->Stretch();
    auto* grid = root.AddComponent<UIGridLayout>();
    // Three cells of 148 with two gaps of 8 take 460 of the 470 units the shop gives its sections,
    // so a wider cell or gap needs a wider container too.
    grid->columns = 3;
    grid->cellSize = {148, 164};
    grid->spacing = {8, 8};
    auto* section = root.AddComponent<UIShopSection>();
    section->itemsContainer = &root;
    section->itemTemplate = ShopItemTemplate;
}

void ShopItemTemplate(GameObject& root) {
    Scene& scene = root.scene();
    root.AddComponent<ui::RectTransform>()->sizeDelta = {148, 160};
    root.AddComponent<ui::Image>()->color = kShelf;
    auto* entry = root.AddComponent<UIShopItemDisplay>();
    entry->itemImage =
        AddPicture(Element(scene, "Picture", &root, {0.5f, 1}, {0, -8}, {92, 92}), "");
    entry->itemImage->raycastTarget = false;
    GameObject* buy = Element(scene, "BuyButton", &root, {0.5f, 0}, {0, 6}, {132, 48});
    entry->buyButton = AddButton(buy, "ui/button");
    entry->currencyImage =
        AddPicture(Element(scene, "Currency", buy, {0, 0.5f}, {10, 2}, {30, 30}), "");
    // The currency picture lies on the buy button; as a raycast target it would take the presses
    // meant for the button.
    entry->currencyImage->raycastTarget = false;
    entry->price =
        AddText(Element(scene, "Price", buy, {0, 0.5f}, {44, 2}, {80, 36}), "0", 24, kOnButton);
    entry->goldCurrencyImage = engine::Resources::LoadSprite("art/coin");
    entry->diamondCurrencyImage = engine::Resources::LoadSprite("art/gem-stone");
}

void FridgeItemTemplate(GameObject& root) {
    Scene& scene = root.scene();
    root.AddComponent<ui::RectTransform>()->sizeDelta = {62, 116};
    auto* entry = root.AddComponent<UIFridgeItemDisplay>();
    // The picture is what the finger takes hold of.
    entry->itemImage =
        AddPicture(Element(scene, "Picture", &root, {0.5f, 1}, {0, -4}, {56, 56}), "");
    GameObject* count = Element(scene, "Count", &root, {0.5f, 0}, {0, 8}, {56, 40});
    AddPicture(count, "ui/pill", false)->raycastTarget = false;
    GameObject* amount = Element(scene, "Amount", count, {0.5f, 0.5f}, {0, 1}, {48, 34});
    entry->itemsAmount = AddText(amount, "0", 22, kOnButton);
    entry->dragTemplate = DraggedFoodTemplate;
}

void DraggedFoodTemplate(GameObject& root) {
    root.AddComponent<ui::RectTransform>()->sizeDelta = {84, 84};
    ui::Image* image = AddPicture(&root, "");
    // The picture is drawn over every view, so as a raycast target it would be hit itself instead
    // of the pet beneath it.
    image->raycastTarget = false;
}

ShopObjects BuildShop(Scene& scene, GameObject* views, GameObject* dragged) {
    engine::BuildScope build(scene);
    ShopObjects made;
    made.shop = BuildShopView(scene, views);
    made.draggableItemContainer = dragged;
    made.fridge = BuildFridge(scene, views, dragged);
    return made;
}
