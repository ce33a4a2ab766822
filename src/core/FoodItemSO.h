#pragma once
#include <string>

#include "core/PetType.h"
#include "core/SellingItemSO.h"

// One food: how much of a full meal it is and which kind of pet eats it.
class FoodItemSO final : public SellingItemSO {
public:
    static constexpr const char* kKind = "FoodItemSO";

    std::string eatingAnimation;  // animation controller of the meal shown at the pet
    float fillValue = 0;          // a meal adds fillValue x satedDuration
    PetType foodFor = PetType::Dog;
    std::string frigeImage;  // icon in the fridge and while dragged

    // Buys one portion into the stock, if the player can pay.
    void Buy() override;

protected:
    void ReadFields(ContentJson& json) override;
};
