/*
 * Owns the state of the room's furniture styles, from loading the save to granting, placing and
 * storing them. GetAllItems() pairs each furniture asset with its record entry in a container, and
 * the containers write straight into that shared record. A change goes through a Set method, which
 * updates the state, raises its own event for the furniture pieces and then OnDataChange, on which
 * the live controller stores the whole record. Record and containers are static and built on first
 * use, so they outlast a controller until ForgetRun() drops them.
 */
#include "room/ItemsController.h"

#include <algorithm>

#include "core/ContentLibrary.h"
#include "core/ResourcesProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "persistence/Save.h"
#include "room/ImprovableItem.h"

using ItemStates = ImprovableItemsData::ItemStates;
using ItemDataContainer = ItemsController::ItemDataContainer;

// ---- the room record's file: the only place that talks to the save module ----

namespace {
std::shared_ptr<ImprovableItemsData> LoadRoomRecord() {
    return Save::LoadData<ImprovableItemsData>();
}

void StoreRoomRecord(const ImprovableItemsData& record) {
    Save::SaveData(record);
}
}  // namespace

// ---- the container ----

ItemDataContainer::ItemDataContainer(std::shared_ptr<ImprovableItemsSO> so,
                                     ImprovableItemsData::Item& data)
    : SO(std::move(so)), Data(&data) {}

// Null when no style in the asset bears the placed id, for instance because the content has
// dropped it. sprite() and icon() pass the null on, and ImprovableItem then falls back to its
// scene picture.
const ImprovableItemsSO::Sprites* ItemDataContainer::PlacedStyle() const {
    std::string placed = GetPlacedId();
    for (const ImprovableItemsSO::Sprites& style : SO->sprites)
        if (style.id == placed) return &style;
    return nullptr;
}

std::shared_ptr<engine::Sprite> ItemDataContainer::sprite() const {
    const ImprovableItemsSO::Sprites* style = PlacedStyle();
    return style ? engine::Resources::LoadSprite(style->itemImage) : nullptr;
}

std::shared_ptr<engine::Sprite> ItemDataContainer::icon() const {
    const ImprovableItemsSO::Sprites* style = PlacedStyle();
    return style ? engine::Resources::LoadSprite(style->prewiewIcon) : nullptr;
}

bool ItemDataContainer::NameStartsWith(const std::string& name) const {
    // The whole name must match: "Sofa" does not find "Sofa2".
    return SO->name == name;
}

int ItemDataContainer::GetIdIndex(const std::string& id) const {
    auto it = std::find(Data->ids.begin(), Data->ids.end(), id);
    return it == Data->ids.end() ? -1 : int(it - Data->ids.begin());
}

ItemStates ItemDataContainer::GetStateById(const std::string& id) const {
    int index = GetIdIndex(id);
    // An id the record does not hold reads as Locked, so a style that is new in the content can
    // still be offered. GetLockedIds() lists recorded ids only and leaves such a style out.
    return index < 0 ? ItemStates::Locked : Data->states[std::size_t(index)];
}

bool ItemDataContainer::IsLocked(const std::string& id) const {
    return GetStateById(id) == ItemStates::Locked;
}
bool ItemDataContainer::IsUnlocked(const std::string& id) const {
    // Anything but Locked counts, so a style still waiting in the box is unlocked by this test
    // too.
    return !IsLocked(id);
}
bool ItemDataContainer::IsInBox(const std::string& id) const {
    return GetStateById(id) == ItemStates::InBox;
}
bool ItemDataContainer::IsPlaced(const std::string& id) const {
    return GetStateById(id) == ItemStates::Placed;
}

std::vector<int> ItemDataContainer::GetIndexesByState(ItemStates state) const {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < Data->states.size(); ++i)
        if (Data->states[i] == state) indexes.push_back(int(i));
    return indexes;
}

std::vector<std::string> ItemDataContainer::IdsInState(ItemStates state) const {
    std::vector<std::string> ids;
    for (int index : GetIndexesByState(state))
        ids.push_back(Data->ids[std::size_t(index)]);
    return ids;
}

std::vector<std::string> ItemDataContainer::GetLockedIds() const {
    return IdsInState(ItemStates::Locked);
}
std::vector<std::string> ItemDataContainer::GetInBoxIds() const {
    return IdsInState(ItemStates::InBox);
}

std::string ItemDataContainer::GetPlacedId() const {
    std::vector<int> placed = GetIndexesByState(ItemStates::Placed);
    // SetPlaced() keeps at most one style placed; should a loaded record hold several, the first
    // in record order wins.
    return placed.empty() ? std::string() : Data->ids[std::size_t(placed.front())];
}

std::vector<std::string> ItemDataContainer::GetLockedIdsInContent() const {
    std::vector<std::string> ids = GetLockedIds();
    // Drops recorded styles that the asset no longer has, so the random improvement cannot grant
    // one that has no picture.
    std::erase_if(ids, [this](const std::string& id) {
        return std::none_of(SO->sprites.begin(), SO->sprites.end(),
                            [&id](const ImprovableItemsSO::Sprites& s) { return s.id == id; });
    });
    return ids;
}

// Finds the style's position for a write, adding the style when the asset has it but the record
// does not. Returns -1, changing nothing, when neither knows it.
int ItemDataContainer::IndexForChange(const std::string& id) {
    int index = GetIdIndex(id);
    if (index >= 0) return index;
    // A style swapped in the content for another one keeps no state in an older record;
    // granting or buying it gives it one rather than losing what the player got.
    bool inAsset = std::any_of(SO->sprites.begin(), SO->sprites.end(),
                               [&id](const ImprovableItemsSO::Sprites& s) { return s.id == id; });
    if (!inAsset) {
        engine::Log::Error("ItemDataContainer: " + SO->name + " has no style " + id);
        return -1;
    }
    engine::Log::Info(SO->name + " Added new Item: " + id);
    // Both lists grow together to stay aligned. In a record of two styles the new one lands at
    // index 2, which is the new size 3 less 1.
    Data->ids.push_back(id);
    Data->states.push_back(ItemStates::Locked);
    return int(Data->ids.size()) - 1;
}

bool ItemDataContainer::SetState(const std::string& id, ItemStates state) {
    int index = IndexForChange(id);
    if (index < 0) return false;
    Data->states[std::size_t(index)] = state;
    return true;
}

void ItemDataContainer::SetUnlocked(const std::string& id) {
    // The state is written before the events go out, since listeners read it back. OnDataChange
    // comes last, so the save follows the specific event; an unknown style raises neither.
    if (!SetState(id, ItemStates::Unlocked)) return;
    OnUnlock.Invoke(this);
    OnDataChange.Invoke();
}

void ItemDataContainer::SetInBox(const std::string& id) {
    if (!SetState(id, ItemStates::InBox)) return;
    OnBox.Invoke(this);
    OnDataChange.Invoke();
}

void ItemDataContainer::SetPlaced(const std::string& id) {
    // The index is settled before any state is touched, so an unknown style leaves the current one
    // placed.
    int index = IndexForChange(id);
    if (index < 0) return;
    // Demotes the old choice first, which keeps a single Placed style: Placed, Unlocked, Locked
    // with the second one chosen becomes Unlocked, Placed, Locked. Placing the current style again
    // demotes and restores it, and the events still go out. A locked style is not refused here;
    // ConfirmPreview() makes that check.
    for (ItemStates& state : Data->states)
        if (state == ItemStates::Placed) state = ItemStates::Unlocked;
    Data->states[std::size_t(index)] = ItemStates::Placed;
    OnPlace.Invoke(this);
    OnDataChange.Invoke();
}

// ---- the controller ----

void ItemsController::Awake() {
    ItemDataContainer::OnDataChange.Add(this, &ItemsController::SaveData);
    // The newest controller takes over from one that is still alive.
    if (_ && _ != this) scene().Destroy(&_->gameObject());
    _ = this;
    editRoomModeValue = false;
    // The first call loads or creates the record, so what loading repaired or added is stored at
    // once, without waiting for a change.
    SaveData();
}

void ItemsController::OnDestroy() {
    ItemDataContainer::OnDataChange.Remove(this, &ItemsController::SaveData);
    // A replaced controller may be destroyed after its successor has registered, and must not
    // clear the successor's pointer.
    if (_ == this) _ = nullptr;
}

void ItemsController::SwitchEditRoomMode() {
    editRoomModeValue = !editRoomModeValue;
    OnEditModeSwitch.Invoke(editRoomModeValue);
}

bool ItemsController::IsItemToImprove() const {
    const auto& items = GetAllItems();
    return std::any_of(items.begin(), items.end(),
                       [](const auto& c) { return !c->GetLockedIdsInContent().empty(); });
}

void ItemsController::ImproveRandomItem() {
    // Guarantees at least one candidate, so the draw below never indexes an empty list.
    if (!IsItemToImprove()) return;
    std::vector<ItemDataContainer*> improvableItemsNotTop;
    for (const auto& container : GetAllItems())
        if (!container->GetLockedIdsInContent().empty())
            improvableItemsNotTop.push_back(container.get());
    engine::Log::Info("improvableItemsNotTop.Length = " +
                      std::to_string(improvableItemsNotTop.size()));
    // The draw has two stages, furniture first and then one of its locked styles, so a piece with
    // many locked styles is not favoured. With one locked style in a chair and four in a table,
    // the chair's single style is as likely as the table's four together.
    ItemDataContainer* chosen = improvableItemsNotTop[std::size_t(
        engine::Random::Range(0, int(improvableItemsNotTop.size())))];
    std::vector<std::string> locked = chosen->GetLockedIdsInContent();
    // The style is only put in the box here. SetInBox() raises OnBox, the matching piece answers
    // with OnItemImprove, and its delivery box appears; Unbox() later unlocks the style.
    chosen->SetInBox(locked[std::size_t(engine::Random::Range(0, int(locked.size())))]);
}

ItemDataContainer* ItemsController::FindContainer(const std::string& soName) {
    for (const auto& container : GetAllItems())
        if (container->NameStartsWith(soName)) return container.get();
    return nullptr;
}

ItemDataContainer* ItemsController::GetItemDataFor(const ImprovableItem& item) const {
    const std::string& name = item.gameObject().name();
    ItemDataContainer* container = FindContainer(name);
    // Furniture is matched by its scene object's name, so renaming the object or the asset alone
    // ends up here, and the piece gets no container.
    if (!container) engine::Log::Error("GetItemDataContainerFor > No item with name = " + name);
    return container;
}

void ItemsController::SaveData() {
    StoreRoomRecord(GetRoomEditingData());
}

ImprovableItemsData& ItemsController::GetRoomEditingData() {
    // The record is loaded once and then shared: the containers point into it and SaveData()
    // writes this same object.
    if (roomEditingData) return *roomEditingData;
    std::shared_ptr<ImprovableItemsData> loaded = LoadRoomRecord();
    const auto& content = ResourcesProvider::GetAllItemsInGame<ImprovableItemsSO>();
    // An existing save has its states repaired and is then brought up to date with the content.
    // Without one, a fresh record is built from the content.
    if (loaded) {
        loaded->RepairLoadedStates();
        loaded->UpdateIfAreNewItems(content);
        roomEditingData = loaded;
    } else {
        roomEditingData = std::make_shared<ImprovableItemsData>(content);
    }
    return *roomEditingData;
}

namespace {

// A room save from another version of the content may hold furniture or styles the content no
// longer has: they stay in the save (a later version may bring them back), no view lists them,
// and each is reported once per run.
void ReportEntriesOutsideTheContent(
    const ImprovableItemsData& record,
    const std::vector<std::shared_ptr<ImprovableItemsSO>>& content) {
    const std::string kept =
        ", which the content no longer has; kept in the save, left out of "
        "the style list";
    for (const ImprovableItemsData::Item& entry : record.improvableItems) {
        auto so = std::find_if(content.begin(), content.end(),
                               [&](const auto& asset) { return asset->name == entry.soName; });
        // Missing furniture gets one warning for the whole entry; its styles are not reported one
        // by one.
        if (so == content.end()) {
            engine::Log::Warning("ItemsController: the room save holds " + entry.soName + kept);
            continue;
        }
        for (const std::string& id : entry.ids)
            if (std::none_of((*so)->sprites.begin(), (*so)->sprites.end(),
                             [&](const auto& style) { return style.id == id; }))
                engine::Log::Warning("ItemsController: the room save holds the style " + id +
                                     " of " + entry.soName + kept);
    }
}

}  // namespace

const std::vector<std::unique_ptr<ItemDataContainer>>& ItemsController::GetAllItems() {
    // A flag is tested rather than an empty list, so content without furniture is not scanned and
    // reported again on each call.
    if (allItemsBuilt) return allItems;
    ImprovableItemsData& record = GetRoomEditingData();
    const auto content = ContentLibrary::Folder<ImprovableItemsSO>("Furniture");
    ReportEntriesOutsideTheContent(record, content);
    for (const auto& so : content) {
        ImprovableItemsData::Item* entry = record.GetItemData(*so);
        if (!entry) {
            engine::Log::Error("ItemsController: no room record entry for " + so->name);
            continue;
        }
        // The container keeps a plain pointer to the entry, so the record must outlive it and the
        // entry must stay where it is.
        allItems.push_back(std::make_unique<ItemDataContainer>(so, *entry));
    }
    allItemsBuilt = true;
    return allItems;
}

void ItemsController::ForgetRun() {
    // The containers go before the record they point into. Container pointers handed out earlier,
    // such as a piece's DataAndSO, are invalid from here on; the next GetAllItems() loads the
    // record and builds everything anew.
    allItems.clear();
    allItemsBuilt = false;
    roomEditingData.reset();
}
