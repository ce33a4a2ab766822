/*
 * Lets the player try, choose and buy styles for one piece of furniture. An edit click reaches
 * OnEditItem, which rebuilds the icon list for that piece; a click on an icon previews its style,
 * then either confirms it at once if owned or offers it for sale. activeItem, iconsList and
 * previewData carry the state between these steps. Icon objects are named by prefix and style id,
 * and the lock badges and the selection frame are matched through those names.
 */
#include "views/UISelectItemStyle.h"

#include "controllers/GameController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "room/EditItemIcon.h"
#include "room/ItemsController.h"
#include "ui/UIDefaultButton.h"

namespace {

const std::string kIconPrefix = "icon_";
const std::string kLockBadge = "Locked";
const std::string kSelectedFrame = "Selected";

InventoryController* Inventory() {
    return GameController::_ ? GameController::_->Inventory() : nullptr;
}

void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

void UISelectItemStyle::AwakeAction() {
    iconsList.clear();
    if (buyButton) {
        // The button stays disabled until SetApplyButton has compared a price with the purse.
        buyButton->interactable = false;
        buyButton->onClick.AddListener([this] { OnBuyButtonClick(); });
    }
    SetShown(buyButton, false);
    if (okButton) {
        okButton->interactable = true;
        okButton->onClick.AddListener([this] { Close(); });
    }
    SetShown(okButton, true);
    EditItemIcon::OnEditClick.Add(this, &UISelectItemStyle::OnEditItem);
    ItemsController::OnEditModeSwitch.Add(this, &UISelectItemStyle::OnEditSwitch);
}

void UISelectItemStyle::OnDestroy() {
    EditItemIcon::OnEditClick.Remove(this, &UISelectItemStyle::OnEditItem);
    ItemsController::OnEditModeSwitch.Remove(this, &UISelectItemStyle::OnEditSwitch);
    UIAbstractView::OnDestroy();
}

void UISelectItemStyle::OnEditItem(ImprovableItem* item) {
    // A second click on the piece already listed keeps the current list and preview.
    if (!item || item == activeItem) return;
    Close();  // drops the preview on the piece listed before
    // This must follow Close, which resets activeItem to null.
    activeItem = item;
    for (const UIDisplauData& style : item->GetItemsDataForUI())
        InitListItem(style);
    // Badges and frame are set by walking iconsList, so the icons have to exist by now.
    RefreshLockBadges();
    if (item->DataAndSO) MarkShownStyle(item->DataAndSO->GetPlacedId());
    KeepClearOf(*item);
    Open();
}

void UISelectItemStyle::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
}

// Also runs with no piece listed, as on the first edit click or when edit mode ends; the list is
// then empty and there is no piece to restore.
void UISelectItemStyle::Close() {
    if (activeItem) activeItem->DisplayPlacedItem();
    DefaultClose();
    for (engine::ui::Image* icon : iconsList)
        scene().Destroy(&icon->gameObject());
    // The icons are being destroyed, so their pointers must not stay behind for the next walk over
    // the list.
    iconsList = {};
    activeItem = nullptr;
}

void UISelectItemStyle::OnEditSwitch(bool value) {
    if (!value) Close();
}

void UISelectItemStyle::InitListItem(const UIDisplauData& data) {
    if (!itemsList) return;
    engine::GameObject* object = scene().CreateGameObject(kIconPrefix + data.id, itemsList);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {kIconSize * layoutUnit, kIconSize * layoutUnit};
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = data.icon ? data.icon : spriteEmptyItem;
    image->preserveAspect = true;
    auto* button = object->AddComponent<engine::ui::Button>();
    // The style is captured by copy, because the click comes long after the caller's reference has
    // ended.
    button->onClick.AddListener([this, data] { OnPreviewIconClick(data); });
    object->AddComponent<UIDefaultButton>();
    // A small padlock in the icon's corner tells the styles still to buy.
    AddMark(*object, kLockBadge, spriteLocked, {1, 0}, 0.4f);
    AddMark(*object, kSelectedFrame, spriteSelected, {0.5f, 0.5f}, 1.15f)->SetActive(false);
    iconsList.push_back(image);
    ShowBuyButton(false);
}

// Anchor and pivot are the same point, so the mark lines up with that point of the icon whatever
// its size. On an icon 100 wide the padlock is 40 wide and sits inside the corner, while the frame
// is 115 wide and centred, standing out 7.5 on each side.
engine::GameObject* UISelectItemStyle::AddMark(engine::GameObject& icon, const std::string& name,
                                               const std::shared_ptr<engine::Sprite>& sprite,
                                               engine::Vector2 anchor, float size) {
    engine::GameObject* mark = scene().CreateGameObject(name, &icon);
    auto* rect = mark->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->sizeDelta = icon.GetComponent<engine::ui::RectTransform>()->sizeDelta * size;
    auto* image = mark->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    // The mark lies over the icon and must not catch the pointer, or it would cover part of the
    // icon's button.
    image->raycastTarget = false;
    return mark;
}

// Every frame is set, not just the new one, so the former selection goes off in the same pass; an
// id that matches no icon leaves none framed.
void UISelectItemStyle::MarkShownStyle(const std::string& id) {
    for (engine::ui::Image* icon : iconsList)
        if (engine::GameObject* frame = icon->gameObject().FindChild(kSelectedFrame))
            frame->SetActive(icon->gameObject().name() == kIconPrefix + id);
}

void UISelectItemStyle::OnPreviewIconClick(const UIDisplauData& data) {
    if (!activeItem) return;
    // The preview comes first, since SetApplyButton may confirm it straight away.
    activeItem->SetPreview(data.id);
    MarkShownStyle(data.id);
    SetApplyButton(data);
}

void UISelectItemStyle::SetApplyButton(const UIDisplauData& data) {
    if (!activeItem || !activeItem->DataAndSO) return;
    const bool locked = activeItem->DataAndSO->IsLocked(data.id);
    ShowBuyButton(locked);
    // An owned style needs no further button: picking it is the confirmation, and the OK button
    // then merely closes the panel.
    if (!locked) {
        activeItem->ConfirmPreview(true);
        return;
    }
    const InventoryController* inventory = Inventory();
    // The purse is in the currency of this style's price. Without an inventory it counts as 0, so
    // a style with a price above 0 cannot be bought; a purse equal to the price is enough.
    const int purse = inventory ? (data.isDiamondPrice ? inventory->Gems : inventory->Gold) : 0;
    if (buyButton) {
        buyButton->interactable = purse >= data.price;
        if (auto* price = buyButton->gameObject().GetComponentInChildren<engine::ui::Text>(true))
            price->text = std::to_string(data.price);
    }
    if (buttonCurrency) buttonCurrency->sprite = data.isDiamondPrice ? spriteGem : spriteCoin;
    // Kept for OnBuyButtonClick, which gets no style of its own; it is set for locked styles
    // alone, the ones that bring up the buy button.
    previewData = data;
}

void UISelectItemStyle::OnBuyButtonClick() {
    // Stops a repeated click from buying a style that is already unlocked.
    if (!activeItem || activeItem->IsPreviewItemUnlocked()) return;
    if (InventoryController* inventory = Inventory()) inventory->AddItem(activeItem, previewData);
    ShowBuyButton(false);
    // Lock states are read again from the piece's data rather than assumed from the click, so the
    // badges show what the purchase really changed.
    RefreshLockBadges();
}

// The buy and OK buttons trade places, so one shows at a time; the currency picture goes with the
// buy button.
void UISelectItemStyle::ShowBuyButton(bool shown) {
    SetShown(buttonCurrency, shown);
    SetShown(buyButton, shown);
    SetShown(okButton, !shown);
}

void UISelectItemStyle::RefreshLockBadges() {
    if (!activeItem || !activeItem->DataAndSO) return;
    for (engine::ui::Image* icon : iconsList) {
        // Cuts the prefix off again to get the style id: "icon_oak" gives "oak".
        const std::string id = icon->gameObject().name().substr(kIconPrefix.size());
        if (engine::GameObject* badge = icon->gameObject().FindChild(kLockBadge))
            badge->SetActive(activeItem->DataAndSO->IsLocked(id));
    }
}

// The panel sits at the bottom of the screen, or below the header when the piece stands in
// the lower part of it, so that the player sees the style being tried.
void UISelectItemStyle::KeepClearOf(const ImprovableItem& item) {
    const engine::Camera* camera = engine::Camera::main();
    if (!content || !camera) return;
    const engine::ui::Canvas& canvas = engine::ui::Canvas::Of(scene());
    const float y = camera->WorldToScreenPoint(item.transform().position()).y;
    // On a screen 1000 high the limit is 550: a piece at y 600 gets anchor 1 with offset -144, one
    // at y 500 gets anchor 0 with offset 12.
    const bool low = y > canvas.screenSize().y * 0.55f;
    // Anchors and pivot take the same edge, so the offset below is the gap to that edge whatever
    // the panel's height.
    content->SetAnchors({0.5f, low ? 1.0f : 0.0f}, {0.5f, low ? 1.0f : 0.0f});
    content->pivot = {0.5f, low ? 1.0f : 0.0f};
    content->anchoredPosition = {0, low ? -144.0f : 12.0f};
}
