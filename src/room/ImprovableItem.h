#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "room/ItemsController.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// A piece of improvable furniture in the room: shows its placed style, or another one as a
// preview while the player browses the style list. Its scene object bears exactly the name of
// its furniture asset, which is how it finds its container and its delivery-box events.
class ImprovableItem final : public engine::Component {
public:
    using ItemDataContainer = ItemsController::ItemDataContainer;

    // One style as the style list and the purchase see it.
    struct UIDisplauData {
        std::string id;
        std::shared_ptr<engine::Sprite> icon;  // the style's preview icon
        int price = 0;                         // the same for every style of an item
        bool isDiamondPrice = false;           // in gems rather than gold
    };

    // A style of this item was put into the delivery box.
    static inline engine::Event<ImprovableItem*> OnItemImprove;

    engine::SpriteRenderer* _sr = nullptr;   // the renderer on the same object when not set
    ItemDataContainer* DataAndSO = nullptr;  // found before the first frame
    std::string previewId;  // the style shown as a preview; "" while the placed one is shown

    // Every style of the asset, in its order.
    std::vector<UIDisplauData> GetItemsDataForUI() const;
    // Shows another style without changing any state.
    void SetPreview(const std::string& id);
    // True without a preview, else when the previewed style is owned.
    bool IsPreviewItemUnlocked() const;
    // Places the previewed style when it is owned, or in any case when the deal is done.
    void ConfirmPreview(bool isDealBone);
    // Leaves the preview and shows the placed style.
    void DisplayPlacedItem();
    // Redraws with the placed style when the container is this item's own; others are ignored.
    void DisplayPlacedItem(ItemDataContainer* itemToDisplay);
    // Announces this item's box when the boxed style is one of its own.
    void OnItemInBox(ItemDataContainer* receivedItem);
    // Unpacks the box: every boxed style is unlocked, then the first of them placed.
    void Unbox();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& picture);
    std::shared_ptr<engine::Sprite> m_scenePicture;  // kept for a placed style without a picture
};
