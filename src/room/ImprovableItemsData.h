#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The stored record of the room's furniture: for every furniture asset, the state of each of
// its styles. Written whole as the data save ImprovableItemsData.svgm.
class ImprovableItemsData {
public:
    // What the player has of one style.
    enum class ItemStates : std::int32_t {
        Locked = 0,    // not owned; can be bought
        InBox = 1,     // won, waiting in the delivery box
        Unlocked = 2,  // owned, not shown
        Placed = 3,    // owned and shown in the room
    };

    // One furniture asset's entry: its style ids and their states, position for position.
    class Item {
    public:
        std::string soName;              // the furniture asset's name
        std::vector<std::string> ids;    // style ids, in the order they were added
        std::vector<ItemStates> states;  // as long as `ids`

        bool operator==(const Item&) const = default;
    };

    // One entry per furniture asset, shared with the items controller's containers.
    std::vector<std::shared_ptr<Item>> improvableItems;

    // Entry by entry equality (the entries' contents, not their addresses).
    bool operator==(const ImprovableItemsData& other) const;
};
