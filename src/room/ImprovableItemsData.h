#pragma once
#include <string>
#include <vector>

// What the player has of the room's furniture: for every furniture asset, the state of each
// of its styles. One record for the whole room, in its own save file.
class ImprovableItemsData {
public:
    enum class ItemStates : int { Locked = 0, InBox = 1, Unlocked = 2, Placed = 3 };

    // One furniture asset's styles; `states[i]` belongs to `ids[i]`.
    class Item {
    public:
        std::string soName;               // the furniture asset's name
        std::vector<std::string> ids;     // style ids, asset order, new ones appended
        std::vector<ItemStates> states;   // same length as ids

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> improvableItems;  // one entry per asset, only ever appended

    bool operator==(const ImprovableItemsData&) const = default;
};
