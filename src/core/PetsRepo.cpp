/*
 * Indexes cats and dogs into one map, so a cat and a dog can't share an asset name.
 */
#include "core/PetsRepo.h"

void PetsRepo::Awake() {
    _ = this;
    itemsDictionary.clear();
    Index(itemsDictionary, CatsList, "PetsRepo");
    Index(itemsDictionary, DogsList, "PetsRepo");
}

void PetsRepo::OnDestroy() {
    // If a newer repo has already taken over `_`, it stays registered.
    if (_ == this) _ = nullptr;
}

AnimalSO* PetsRepo::Find(const std::string& name) const {
    auto it = itemsDictionary.find(name);
    return it == itemsDictionary.end() ? nullptr : it->second.get();
}
