#pragma once
#include <map>

#include "core/FoodItemSO.h"
#include "core/ItemsRepo.h"

// The foods of the game, by asset name.
class FoodItemsRepo final : public ItemsRepo {
public:
    static inline FoodItemsRepo* _ = nullptr;

    std::vector<std::shared_ptr<FoodItemSO>> foodItemsList;  // set with the scene
    std::map<std::string, std::shared_ptr<FoodItemSO>> itemsDictionary;

    // The food of that asset name, or nullptr.
    FoodItemSO* getItemByName(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
