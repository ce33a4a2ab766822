/*
 * Draws one piece of furniture and turns the player's choices into changes of its record. In
 * Start() the piece gets its container from ItemsController by object name; a preview touches only
 * previewId and the renderer, while ConfirmPreview() and Unbox() write through the container. The
 * container then raises OnPlace, which brings the redraw back here, so those methods do not draw
 * themselves.
 */
#include "room/ImprovableItem.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace {
using DisplayWithContainer = void (ImprovableItem::*)(ImprovableItem::ItemDataContainer*);
// DisplayPlacedItem is overloaded, so its bare name would not tell the event which one is meant.
// The typed constant picks the container version for both Add and Remove.
constexpr DisplayWithContainer kDisplayPlaced = &ImprovableItem::DisplayPlacedItem;
}  // namespace

void ImprovableItem::Awake() {
    if (!_sr) _sr = GetComponent<engine::SpriteRenderer>();
    // Must be taken before Start() draws the placed style over it, as Show() falls back on this
    // picture.
    if (_sr) m_scenePicture = _sr->sprite;
    ItemDataContainer::OnBox.Add(this, &ImprovableItem::OnItemInBox);
    ItemDataContainer::OnPlace.Add(this, kDisplayPlaced);
}

void ImprovableItem::Start() {
    if (ItemsController::_)
        DataAndSO = ItemsController::_->GetItemDataFor(*this);
    else
        engine::Log::Error("ImprovableItem " + gameObject().name() +
                           ": no items controller in the scene");
    DisplayPlacedItem();
}

void ImprovableItem::OnDestroy() {
    ItemDataContainer::OnBox.Remove(this, &ImprovableItem::OnItemInBox);
    ItemDataContainer::OnPlace.Remove(this, kDisplayPlaced);
}

std::vector<ImprovableItem::UIDisplauData> ImprovableItem::GetItemsDataForUI() const {
    std::vector<UIDisplauData> styles;
    if (!DataAndSO) return styles;
    const ImprovableItemsSO& so = *DataAndSO->SO;
    for (const ImprovableItemsSO::Sprites& style : so.sprites)
        styles.push_back({style.id, engine::Resources::LoadSprite(style.prewiewIcon), so.price,
                          so.isDiamondPrice});
    return styles;
}

void ImprovableItem::SetPreview(const std::string& id) {
    previewId = id;
    if (!DataAndSO) return;
    std::shared_ptr<engine::Sprite> picture;
    for (const ImprovableItemsSO::Sprites& style : DataAndSO->SO->sprites) {
        if (style.id != id) continue;
        picture = engine::Resources::LoadSprite(style.itemImage);
        break;
    }
    if (_sr) _sr->sprite = picture;
}

bool ImprovableItem::IsPreviewItemUnlocked() const {
    if (previewId.empty()) return true;
    return DataAndSO && !DataAndSO->IsLocked(previewId);
}

void ImprovableItem::ConfirmPreview(bool isDealBone) {
    if (previewId.empty() || !DataAndSO) return;
    // A finished deal lets a locked style through, and SetPlaced() then takes it from Locked to
    // Placed in one step.
    if (DataAndSO->IsLocked(previewId) && !isDealBone) return;
    DataAndSO->SetPlaced(previewId);
}

void ImprovableItem::DisplayPlacedItem() {
    previewId.clear();
    DisplayPlacedItem(DataAndSO);
}

void ImprovableItem::DisplayPlacedItem(ItemDataContainer* itemToDisplay) {
    // OnPlace reaches all subscribed pieces, so the container's address decides whose it is. The
    // null test also covers a piece that found no container.
    if (!itemToDisplay || itemToDisplay != DataAndSO) return;
    Show(itemToDisplay->sprite());
}

void ImprovableItem::Show(const std::shared_ptr<engine::Sprite>& picture) {
    if (!_sr) return;
    // A record from another version of the content may place a style it no longer draws: the
    // piece keeps the picture the room was built with rather than vanish.
    _sr->sprite = picture ? picture : m_scenePicture;
}

void ImprovableItem::OnItemInBox(ItemDataContainer* receivedItem) {
    if (!receivedItem || !receivedItem->NameStartsWith(gameObject().name())) return;
    engine::Log::Info("Improved" + gameObject().name());
    OnItemImprove.Invoke(this);
}

void ImprovableItem::Unbox() {
    if (!DataAndSO) return;
    // The ids are copied first because SetUnlocked() takes each style out of the InBox state. With
    // b and c boxed, both become Unlocked, then b, the first in record order, becomes Placed. An
    // empty box changes nothing.
    std::vector<std::string> boxed = DataAndSO->GetInBoxIds();
    for (const std::string& id : boxed)
        DataAndSO->SetUnlocked(id);
    if (!boxed.empty()) DataAndSO->SetPlaced(boxed.front());
}
