#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

class SellingItemSO;

// One list of things for sale (the shop's foods, the shelter's species): an entry per asset,
// made from the entry template under `itemsContainer` before the section's first frame.
//
// A section is made from a section template with its list already on it (`Make`), and each
// entry from the entry template with its asset on it (`UIShopItemDisplay::Make`), so every copy
// keeps the data it was made with.
class UIShopSection final : public engine::Component {
public:
    engine::GameObject* itemsContainer = nullptr;  // parent of the entries; set with the scene
    engine::Template itemTemplate;                 // builds one `UIShopItemDisplay` entry
    std::vector<std::shared_ptr<SellingItemSO>> itemsList;  // in the order shown

    // Builds `sectionTemplate` (whose root carries a UIShopSection) under `parent` with
    // `items` as its list; returns the new section, whose entries appear before its first
    // frame.
    static UIShopSection* Make(engine::Scene& scene, const engine::Template& sectionTemplate,
                               std::vector<std::shared_ptr<SellingItemSO>> items,
                               engine::GameObject* parent);

protected:
    void Start() override;
};
