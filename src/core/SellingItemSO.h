#pragma once
#include <string>

#include "core/ContentAsset.h"

// What the shop sells: a price in gold or gems and a picture.
class SellingItemSO : public ContentAsset {
public:
    int price = 1000;             // of one unit
    bool isDiamondPrice = false;  // priced in gems, otherwise in gold
    std::string itemImage;        // picture asset in the shop and the pet views

    // The player's gems (or gold) from the inventory are at least the price.
    bool IsAbleToBuy() const;
    virtual void Buy() = 0;

    bool FromJson(const nlohmann::json& json) override;

protected:
    // The fields of the kind, after the shared ones.
    virtual void ReadFields(class ContentJson& json) = 0;
};
