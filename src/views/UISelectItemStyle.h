#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "room/ImprovableItem.h"
#include "ui/UIAbstractView.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

// The style list of edit mode: a row with every style of the furniture whose pencil was
// tapped. Choosing a style shows it on the piece in the room; an owned one is placed at once,
// a locked one is offered for its price. Leaving the list always shows the placed style again.
class UISelectItemStyle final : public UIAbstractView {
public:
    using UIDisplauData = ImprovableItem::UIDisplauData;

    static constexpr float kIconSize = 16;  // layout units of the row, square

    // Set with the scene.
    engine::GameObject* itemsList = nullptr;      // the row that holds the style icons
    engine::ui::Button* buyButton = nullptr;      // its child text shows the price
    engine::ui::Button* okButton = nullptr;       // closes the view
    engine::ui::Image* buttonCurrency = nullptr;  // the currency beside the price
    std::shared_ptr<engine::Sprite> spriteCoin;
    std::shared_ptr<engine::Sprite> spriteGem;
    std::shared_ptr<engine::Sprite> spriteEmptyItem;  // a style without a preview icon
    std::shared_ptr<engine::Sprite> spriteLocked;     // the badge on a style not owned yet
    std::shared_ptr<engine::Sprite> spriteSelected;   // the frame round the style on show
    float layoutUnit = 1;                             // canvas units per layout unit of the row
    // The panel with the row and the buttons: kept clear of the piece being decorated.
    engine::ui::RectTransform* content = nullptr;

    ImprovableItem* activeItem = nullptr;  // whose styles are listed; none while closed
    UIDisplauData previewData;             // the locked style last offered for sale
    std::vector<engine::ui::Image*> iconsList;

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    // A pencil was tapped: the list is made for its piece of furniture.
    void OnEditItem(ImprovableItem* item);
    // Edit mode ended (false) or began (true).
    void OnEditSwitch(bool value);
    void InitListItem(const UIDisplauData& data);
    void OnPreviewIconClick(const UIDisplauData& data);
    void SetApplyButton(const UIDisplauData& data);
    void OnBuyButtonClick();

protected:
    void OnDestroy() override;

private:
    void ShowBuyButton(bool shown);
    void RefreshLockBadges();
    // A child picture of an icon, over it: the padlock or the frame of the style on show.
    engine::GameObject* AddMark(engine::GameObject& icon, const std::string& name,
                                const std::shared_ptr<engine::Sprite>& sprite,
                                engine::Vector2 anchor, float size);
    void MarkShownStyle(const std::string& id);
    void KeepClearOf(const ImprovableItem& item);
};
