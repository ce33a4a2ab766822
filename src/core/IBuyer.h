#pragma once

class AnimalSO;
class FoodItemSO;

// Who pays for what the shop sells: the player's inventory. The content assets buy through it,
// so that they need not know the inventory.
class IBuyer {
public:
    // What the player holds in gems (or gold).
    virtual int Balance(bool inGems) const = 0;
    // One portion of a food goes into the stock.
    virtual void BuyFood(const FoodItemSO* food) = 0;
    // The player chose a pet to adopt; naming it follows.
    virtual void BuyPet(AnimalSO* pet) = 0;

protected:
    ~IBuyer() = default;
};
