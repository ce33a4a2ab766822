#pragma once
#include <string>
#include <vector>

#include "core/ContentAsset.h"

// One piece of room furniture with its styles; the first style is placed from the start.
class ImprovableItemsSO final : public ContentAsset {
public:
    static constexpr const char* kKind = "ImprovableItemsSO";

    // One look of the furniture.
    struct Sprites {
        std::string id;           // stored in the room record
        std::string itemImage;    // picture in the room
        std::string prewiewIcon;  // picture in the style list
    };

    int price = 1000;  // of a style
    bool isDiamondPrice = false;
    std::vector<Sprites> sprites;

    bool FromJson(const nlohmann::json& json) override;
};
