#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ImprovableItemsSO.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "persistence/ImprovableItemsData.h"

class ImprovableItem;
namespace engine {
class Sprite;
}

// The room's furniture state: loads or creates the room record, pairs every furniture asset
// with its entry, saves the record after every change, switches edit mode and grants random
// new styles as rewards. One per main scene.
class ItemsController final : public engine::Component {
public:
    // A furniture asset paired with its entry in the room record; every change of a style's
    // state goes through one. Every id passed is expected to be one of the entry's ids.
    class ItemDataContainer {
    public:
        // Raised with the container after its state changed, before OnDataChange.
        static inline engine::Event<ItemDataContainer*> OnUnlock;
        static inline engine::Event<ItemDataContainer*> OnBox;
        static inline engine::Event<ItemDataContainer*> OnPlace;
        // Raised last by every Set... operation; the live controller saves the record.
        static inline engine::Event<> OnDataChange;

        ItemDataContainer(std::shared_ptr<ImprovableItemsSO> so, ImprovableItemsData::Item& data);

        std::shared_ptr<ImprovableItemsSO> SO;
        ImprovableItemsData::Item* Data;  // an entry of the run's room record, which outlives it

        // The asset's style whose id is the placed one; nullptr when none matches.
        const ImprovableItemsSO::Sprites* PlacedStyle() const;
        // The room picture and the preview icon of the placed style; nullptr when none matches.
        std::shared_ptr<engine::Sprite> sprite() const;
        std::shared_ptr<engine::Sprite> icon() const;

        // Whole-name equality, despite the name.
        bool NameStartsWith(const std::string& name) const;
        // Position of the id in the entry; -1 when the entry does not hold it.
        int GetIdIndex(const std::string& id) const;
        // An id the entry does not hold counts as Locked.
        ImprovableItemsData::ItemStates GetStateById(const std::string& id) const;
        bool IsLocked(const std::string& id) const;
        bool IsUnlocked(const std::string& id) const;  // anything but Locked
        bool IsInBox(const std::string& id) const;
        bool IsPlaced(const std::string& id) const;
        std::vector<int> GetIndexesByState(ImprovableItemsData::ItemStates state) const;
        std::vector<std::string> GetLockedIds() const;
        std::vector<std::string> GetInBoxIds() const;
        // Id of the first Placed style; "" when the entry has none (a damaged save).
        std::string GetPlacedId() const;

        void SetUnlocked(const std::string& id);
        void SetInBox(const std::string& id);
        // Every other Placed style of the entry becomes Unlocked.
        void SetPlaced(const std::string& id);

        // Locked styles that the asset still has a picture for: what a reward may grant.
        std::vector<std::string> GetLockedIdsInContent() const;

    private:
        std::vector<std::string> IdsInState(ImprovableItemsData::ItemStates state) const;
        // The index of the id, appending it first when only the asset knows it.
        int IndexForChange(const std::string& id);
        bool SetState(const std::string& id, ImprovableItemsData::ItemStates state);
    };

    static inline ItemsController* _ = nullptr;
    // Raised with the new value when edit mode is switched.
    static inline engine::Event<bool> OnEditModeSwitch;

    bool editRoomModeValue = false;  // not stored: every controller starts outside edit mode

    // Called by the room's edit button.
    void SwitchEditRoomMode();
    // Some furniture still has a locked style to grant.
    bool IsItemToImprove() const;
    // Puts one random locked style of a random furniture item into its delivery box.
    void ImproveRandomItem();
    // The container of a furniture object, found by its scene object's name.
    ItemDataContainer* GetItemDataFor(const ImprovableItem& item) const;
    // The container of a furniture asset by its name; nullptr when none.
    static ItemDataContainer* FindContainer(const std::string& soName);
    // Writes the run's room record to its save file.
    void SaveData();

    // The run's one room record, loaded or created on first use.
    static ImprovableItemsData& GetRoomEditingData();
    // The containers of the "Furniture" folder's assets, built once per run.
    static const std::vector<std::unique_ptr<ItemDataContainer>>& GetAllItems();

    // Forgets the run's record and containers, as a fresh start of the program would (tests).
    static void ForgetRun();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::shared_ptr<ImprovableItemsData> roomEditingData;
    static inline std::vector<std::unique_ptr<ItemDataContainer>> allItems;
    static inline bool allItemsBuilt = false;
};
