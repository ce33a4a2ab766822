/*
 * Indexes the scene's mini games by name when created and answers lookups from that map.
 */
#include "core/PlayMachineItemsRepo.h"

#include "core/ItemsRepo.h"

void PlayMachineItemsRepo::Awake() {
    _ = this;
    itemsDictionary.clear();
    for (const auto& game : playMachuneItemsList) {
        // On a repeated name emplace leaves the map as it was, so `it` points at the earlier game
        // and both can be named in the error.
        auto [it, added] = itemsDictionary.emplace(game->name, game);
        if (!added) ThrowDuplicateAsset("PlayMachineItemsRepo", *it->second, *game);
    }
}

void PlayMachineItemsRepo::OnDestroy() {
    if (_ == this) _ = nullptr;
}

MiniGameSO* PlayMachineItemsRepo::getItemByName(const std::string& name) const {
    auto it = itemsDictionary.find(name);
    return it == itemsDictionary.end() ? nullptr : it->second.get();
}
