#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/SellingItemSO.h"
#include "engine/Component.h"

// A catalogue of things the shop sells; the shop lists `itemsList`.
class ItemsRepo : public engine::Component {
public:
    std::vector<std::shared_ptr<SellingItemSO>> itemsList;

protected:
    // Adds every asset under its name; two assets with one name stop the game.
    template <class Map, class List>
    static void Index(Map& map, const List& list, const char* catalogue);
};

void ThrowDuplicateAsset(const char* catalogue, const ContentAsset& first,
                         const ContentAsset& second);

template <class Map, class List>
void ItemsRepo::Index(Map& map, const List& list, const char* catalogue) {
    for (const auto& asset : list) {
        auto [it, added] = map.emplace(asset->name, asset);
        if (!added) ThrowDuplicateAsset(catalogue, *it->second, *asset);
    }
}
