/*
 * Registers itself as the shared food repository in Awake and rebuilds its name index from
 * foodItemsList, so lookups by name depend on Awake having run.
 */
#include "core/FoodItemsRepo.h"

void FoodItemsRepo::Awake() {
    _ = this;
    itemsList.assign(foodItemsList.begin(), foodItemsList.end());
    itemsDictionary.clear();
    Index(itemsDictionary, foodItemsList, "FoodItemsRepo");
}

void FoodItemsRepo::OnDestroy() {
    if (_ == this) _ = nullptr;
}

FoodItemSO* FoodItemsRepo::getItemByName(const std::string& name) const {
    auto it = itemsDictionary.find(name);
    return it == itemsDictionary.end() ? nullptr : it->second.get();
}
