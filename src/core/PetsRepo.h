#pragma once
#include <map>

#include "core/AnimalSO.h"
#include "core/ItemsRepo.h"

// The pet species, by asset name: cats first, then dogs.
class PetsRepo final : public ItemsRepo {
public:
    static inline PetsRepo* _ = nullptr;

    std::vector<std::shared_ptr<AnimalSO>> CatsList;  // set with the scene
    std::vector<std::shared_ptr<AnimalSO>> DogsList;
    std::map<std::string, std::shared_ptr<AnimalSO>> itemsDictionary;

    // The species of that asset name, or nullptr.
    AnimalSO* Find(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
