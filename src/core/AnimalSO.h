#pragma once
#include <string>

#include "core/PetType.h"
#include "core/SellingItemSO.h"

// One pet species (breed) with its animations at the three age stages.
class AnimalSO final : public SellingItemSO {
public:
    static constexpr const char* kKind = "AnimalSO";

    std::string Age1AnimalAnimator;  // animation controller asset while a baby
    std::string Age2AnimalAnimator;  // while young
    std::string Age3AnimalAnimator;  // when adult
    PetType petType = PetType::Dog;
    std::string Breed;  // shown in the adoption view and the pet book

    // Starts the adoption: the inventory announces the chosen species.
    void Buy() override;

protected:
    void ReadFields(ContentJson& json) override;
};
