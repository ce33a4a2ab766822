/*
 * Builds the furniture record from the content assets and brings a loaded one in line with them.
 * Entries match assets by name and styles by id, and states[i] must belong to ids[i], so each
 * method that changes one list keeps the other the same length. A loaded record needs
 * RepairLoadedStates for that to hold.
 */
#include "persistence/ImprovableItemsData.h"

#include <algorithm>

#include "core/ImprovableItemsSO.h"
#include "engine/Log.h"

using ItemStates = ImprovableItemsData::ItemStates;

// Three styles give Placed, Locked, Locked.
ImprovableItemsData::Item::Item(const ImprovableItemsSO& so) : soName(so.name) {
    for (const ImprovableItemsSO::Sprites& style : so.sprites)
        ids.push_back(style.id);
    states.assign(ids.size(), ItemStates::Locked);
    // The content loader refuses assets without styles; an empty one simply has nothing placed.
    if (!states.empty()) states.front() = ItemStates::Placed;
}

void ImprovableItemsData::Item::UpdateImprovableItemDataWithNewStyles(const ImprovableItemsSO& so) {
    std::vector<std::string> added;
    for (const ImprovableItemsSO::Sprites& style : so.sprites) {
        // Looking in added too keeps an id that the asset lists twice from being appended twice:
        // an entry with a, b and an asset with a, c, c gain a single c.
        bool known = std::find(ids.begin(), ids.end(), style.id) != ids.end() ||
                     std::find(added.begin(), added.end(), style.id) != added.end();
        if (known) continue;
        engine::Log::Info(so.name + " Added new Item: " + style.id);
        added.push_back(style.id);
    }
    // Both lists grow by the same count at the end, so existing states keep their index. Styles
    // gone from the asset stay in the entry.
    ids.insert(ids.end(), added.begin(), added.end());
    states.insert(states.end(), added.size(), ItemStates::Locked);
}

ImprovableItemsData::ImprovableItemsData(
    const std::vector<std::shared_ptr<ImprovableItemsSO>>& items) {
    for (const auto& so : items)
        improvableItems.emplace_back(*so);
}

// The pointer leads into the vector, so appending an entry can invalidate it.
ImprovableItemsData::Item* ImprovableItemsData::GetItemData(const ImprovableItemsSO& so) {
    for (Item& item : improvableItems)
        if (item.soName == so.name) return &item;
    return nullptr;
}

void ImprovableItemsData::UpdateIfAreNewItems(
    const std::vector<std::shared_ptr<ImprovableItemsSO>>& improvableItemsList) {
    for (const auto& so : improvableItemsList) {
        if (Item* item = GetItemData(*so)) {
            // Only a change in the number of styles is looked at: ids swapped one for one
            // leave the entry as it is.
            if (so->sprites.size() != item->ids.size())
                item->UpdateImprovableItemDataWithNewStyles(*so);
            continue;
        }
        engine::Log::Info("EditRoom.StateUpdateIfAreNewItems: NEW ITEM = " + so->name);
        improvableItems.emplace_back(*so);
    }
}

bool ImprovableItemsData::IsKnownState(ItemStates state) {
    // The enum's underlying type is int, so a value read from a file can be any int and not just a
    // named state.
    int value = static_cast<int>(state);
    return value >= static_cast<int>(ItemStates::Locked) &&
           value <= static_cast<int>(ItemStates::Placed);
}

void ImprovableItemsData::RepairLoadedStates() {
    for (Item& item : improvableItems) {
        // Lengths come first, because the loop below uses the same index for ids. With three ids
        // and states 3, 7, the list becomes 3, 7, 0 here and 3, 0, 0 after the loop.
        if (item.states.size() != item.ids.size()) {
            bool fewer = item.states.size() < item.ids.size();
            engine::Log::Warning("ImprovableItemsData: " + item.soName + " has " +
                                 std::to_string(item.states.size()) + " states for " +
                                 std::to_string(item.ids.size()) + " styles; " +
                                 (fewer ? "missing ones read as Locked" : "extra ones dropped"));
            item.states.resize(item.ids.size(), ItemStates::Locked);
        }
        for (std::size_t i = 0; i < item.states.size(); ++i) {
            if (IsKnownState(item.states[i])) continue;
            engine::Log::Warning("ImprovableItemsData: " + item.soName + " style " + item.ids[i] +
                                 " has the unknown state " +
                                 std::to_string(static_cast<int>(item.states[i])) +
                                 "; read as Locked");
            item.states[i] = ItemStates::Locked;
        }
    }
}
