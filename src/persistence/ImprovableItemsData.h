#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ImprovableItemsSO;

// What the player has of the room's furniture: for every furniture asset, the state of each
// of its styles. One record for the whole room, in its own save file. Every change of a
// style's state goes through the items controller's containers, never through this record.
class ImprovableItemsData {
public:
    enum class ItemStates : int { Locked = 0, InBox = 1, Unlocked = 2, Placed = 3 };

    // One furniture asset's styles; `states[i]` belongs to `ids[i]`.
    class Item {
    public:
        std::string soName;              // the furniture asset's name
        std::vector<std::string> ids;    // style ids, asset order, new ones appended
        std::vector<ItemStates> states;  // same length as ids

        // An empty entry for the save reader to fill.
        Item() = default;
        // An entry as read or written whole.
        Item(std::string soName_, std::vector<std::string> ids_, std::vector<ItemStates> states_)
            : soName(std::move(soName_)), ids(std::move(ids_)), states(std::move(states_)) {}
        // A new entry for an asset: every style Locked but the first, which is Placed.
        explicit Item(const ImprovableItemsSO& so);

        // Appends, as Locked, the asset's styles that the entry does not hold yet.
        void UpdateImprovableItemDataWithNewStyles(const ImprovableItemsSO& so);

        bool operator==(const Item&) const = default;
    };

    std::vector<Item> improvableItems;  // one entry per asset, only ever appended

    // An empty record for the save reader to fill.
    ImprovableItemsData() = default;
    // A new record: one new entry per asset, in list order.
    explicit ImprovableItemsData(const std::vector<std::shared_ptr<ImprovableItemsSO>>& items);

    // The first entry of the asset (by exact name), or nullptr.
    Item* GetItemData(const ImprovableItemsSO& so);
    // Brings a loaded record up to date with the content: new assets get an entry at the
    // end, assets whose number of styles changed get their new styles appended.
    void UpdateIfAreNewItems(
        const std::vector<std::shared_ptr<ImprovableItemsSO>>& improvableItemsList);

    // Makes a record read from a file safe to use: a state outside 0..3 is read as Locked, and
    // an entry whose states and ids differ in length is given one state per id (missing ones
    // Locked). Each repair is logged; unknown assets and ids are kept as they are.
    void RepairLoadedStates();

    bool operator==(const ImprovableItemsData&) const = default;

private:
    static bool IsKnownState(ItemStates state);
};
