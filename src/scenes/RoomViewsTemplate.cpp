/*
 * Assembles three interface views from the shared uiparts helpers and returns pointers to their
 * components. Build puts the gift button on the HUD, the style list under the views and the two
 * announcements under their own layer. Each view builder takes the same path: a root, the view's
 * component on it, a content panel, then the elements, of which those the component works with are
 * stored in its fields. Build itself connects just one click, the gift button's, and does so last
 * because it needs the finished reward view.
 */
#include "scenes/RoomViewsTemplate.h"

#include <string>

#include "core/GameConfigRepo.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiParts.h"
#include "scenes/UiTemplate.h"
#include "views/UIDailyReward.h"
#include "views/UINewItemView.h"
#include "views/UISelectItemStyle.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

// The room stays in sight behind the style list, where the tried style shows.
constexpr engine::Color32 kLightDim{20, 16, 30, 40};
// At 6, the 96-unit height of ItemsList amounts to 16 layout units, so a change here calls for a
// look at the row's size as well.
constexpr float kStyleIconUnit = 6;  // canvas units per layout unit of the style row

// A wide button with a centred localised label.
ui::Button* LabelButton(Scene& scene, GameObject* parent, const std::string& name, Vector2 position,
                        const std::string& key) {
    // The anchor is the middle of the parent's bottom edge, so a positive y in the position lifts
    // the button off that edge.
    GameObject* object = Element(scene, name, parent, {0.5f, 0}, position, {240, 72});
    ui::Button* button = AddButton(object);
    AddLocalised(Element(scene, "Label", object, {0.5f, 0.5f}, {0, 2}, {216, 54}), key, 30,
                 kOnButton);
    return button;
}

// ---- the style list ----

UISelectItemStyle* BuildStyleList(Scene& scene, GameObject* views) {
    GameObject* view = ViewRoot(scene, "SelectItemStyleView", views);
    // Relies on ViewRoot having put an Image on the root, as the result is used without a null
    // check. The alpha of 40 out of 255 covers the room by about 16 percent.
    view->GetComponent<ui::Image>()->color = kLightDim;
    auto* styles = view->AddComponentAfterBuild<UISelectItemStyle>();
    GameObject* panel = ContentPanel(scene, view, {524, 260});
    PanelTitle(scene, panel, "itemstyle.title", 30, -12, 44);
    GameObject* list = Element(scene, "ItemsList", panel, {0.5f, 1}, {0, -58}, {500, 96});
    auto* row = list->AddComponent<ui::HorizontalLayout>();
    row->spacing = 18;
    row->rowAlign = ui::HorizontalAlign::Center;
    row->childAlign = ui::VerticalAlign::Middle;
    styles->itemsList = list;
    styles->okButton = LabelButton(scene, panel, "OkButton", {0, 16}, "itemstyle.ok");
    // Has the same anchor, offset and size as OkButton, so the two lie exactly on each other. Move
    // or resize them together.
    GameObject* buy = Element(scene, "BuyButton", panel, {0.5f, 0}, {0, 16}, {240, 72});
    styles->buyButton = AddButton(buy);
    styles->buttonCurrency =
        AddPicture(Element(scene, "ButtonCurrency", buy, {0, 0.5f}, {22, 2}, {44, 44}), "art/coin");
    // Keeps the coin from being a press target of its own on top of the button.
    styles->buttonCurrency->raycastTarget = false;
    AddText(Element(scene, "Price", buy, {0, 0.5f}, {78, 2}, {140, 54}), "0", 32, kOnButton);
    CloseCross(scene, panel, *styles);
    styles->spriteCoin = engine::Resources::LoadSprite("art/coin");
    styles->spriteGem = engine::Resources::LoadSprite("art/gem-stone");
    styles->spriteEmptyItem = engine::Resources::LoadSprite("art/white-question-mark");
    styles->spriteLocked = engine::Resources::LoadSprite("art/locked");
    styles->spriteSelected = engine::Resources::LoadSprite("ui/style_selected");
    styles->layoutUnit = kStyleIconUnit;
    // The panel's rectangle, not that of the view's root, which carries the dim.
    styles->content = panel->GetComponent<ui::RectTransform>();
    return styles;
}

// ---- the new item view ----

UINewItemView* BuildNewItem(Scene& scene, GameObject* announcements) {
    GameObject* view = ViewRoot(scene, "NewItemView", announcements);
    auto* newItem = view->AddComponentAfterBuild<UINewItemView>();
    GameObject* panel = ContentPanel(scene, view, {440, 470});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -24}, {380, 52}), "newitem.title",
                 34);
    AddPicture(Element(scene, "Image", panel, {0.5f, 1}, {0, -88}, {120, 120}), "art/package");
    AddLocalised(Element(scene, "Text", panel, {0.5f, 1}, {0, -216}, {380, 120}), "newitem.text",
                 {.size = 26, .bold = false, .wrap = true});
    newItem->OkButton = LabelButton(scene, panel, "OkButton", {0, 28}, "newitem.ok");
    return newItem;
}

// ---- the daily reward ----

// What each day of the week pays, as its picture tells the player.
struct DayPrize {
    const char* key;  // the day's label
    // A bare picture name for AddIcon, without the "art/" folder that AddPicture and LoadSprite
    // are given.
    const char* icon;
    int amount;  // 0: a surprise (a new furniture style, or gems when none is left)
};
// Entries stand in day order, and DayTile indexes them from zero without a bounds check, so the
// table must stay at least as long as the loop in BuildDailyReward. The amounts are read from
// GameConfigRepo so that the tiles follow the configured values.
const DayPrize kPrizes[] = {{"daily.day1", "coin", GameConfigRepo::day1GoldAmount},
                            {"daily.day2", "coin", GameConfigRepo::day2GoldAmount},
                            {"daily.day3", "coin", GameConfigRepo::day3GoldAmount},
                            {"daily.day4", "gem-stone", GameConfigRepo::day4GemAmount},
                            {"daily.day5", "gem-stone", GameConfigRepo::day5GemAmount},
                            {"daily.day6", "gem-stone", GameConfigRepo::day6GemAmount},
                            {"daily.day7", "wrapped-gift", 0}};

// Counts days from zero: day 0 becomes the element "Day1" and takes the first prize. The returned
// Reward carries the tile's image with both of its backgrounds, so the look can be switched later
// without loading sprites again.
UIDailyReward::Reward DayTile(Scene& scene, GameObject* days, int day, Vector2 position) {
    const std::string number = std::to_string(day + 1);
    GameObject* tile = Element(scene, "Day" + number, days, {0.5f, 1}, position, {104, 132});
    UIDailyReward::Reward reward;
    reward.inactive = engine::Resources::LoadSprite("ui/day_inactive");
    reward.active = engine::Resources::LoadSprite("ui/day_active");
    // Every tile starts with the inactive background.
    reward.image = AddPicture(tile, "ui/day_inactive", false);
    const DayPrize& prize = kPrizes[day];
    AddLocalised(Element(scene, "Label", tile, {0.5f, 1}, {0, -8}, {92, 30}), prize.key, 20);
    AddIcon(scene, tile, prize.icon, {0.5f, 0.5f}, {0, -4}, 48);
    // The surprise day gets no Amount element at all, so a lookup of "Amount" under Day7 finds
    // nothing.
    if (prize.amount > 0)
        AddText(Element(scene, "Amount", tile, {0.5f, 0}, {0, 8}, {92, 28}),
                std::to_string(prize.amount), 22);
    return reward;
}

UIDailyReward* BuildDailyReward(Scene& scene, GameObject* announcements) {
    GameObject* view = ViewRoot(scene, "DailyRewardView", announcements);
    auto* reward = view->AddComponentAfterBuild<UIDailyReward>();
    GameObject* panel = ContentPanel(scene, view, {500, 552});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -22}, {400, 52}), "daily.title", 36);
    AddLocalised(Element(scene, "Text", panel, {0.5f, 1}, {0, -76}, {440, 64}), "daily.text",
                 {.size = 22, .bold = false, .wrap = true});
    GameObject* days = Element(scene, "ImageDays", panel, {0.5f, 1}, {0, -150}, {472, 290});
    // Four days on the first row, three centred below.
    for (int day = 0; day < 7; ++day) {
        const bool firstRow = day < 4;
        // Centres each row on x = 0. Days 0 to 3 land at -174, -58, 58 and 174, days 4 to 6 at
        // -116, 0 and 116. The step of 116 leaves 12 between tiles 104 wide, and the outer edges
        // at 226 either side stay inside the container's half width of 236. The second row, 148
        // lower, leaves 16 under tiles 132 high.
        const float x = firstRow ? (day - 1.5f) * 116 : (day - 5) * 116;
        // The push order is the day order, so index 0 of ImageDays is day one.
        reward->ImageDays.push_back(DayTile(scene, days, day, {x, firstRow ? 0.0f : -148.0f}));
    }
    reward->OkButton = LabelButton(scene, panel, "OkButton", {0, 28}, "daily.ok");
    return reward;
}

// The room's gift button, beside the pet book's and the shelter's.
GameObject* GiftButton(Scene& scene, GameObject* root) {
    // Placed from the parent's bottom left corner, so it keeps its distance from that corner when
    // the window widens.
    GameObject* object = Element(scene, "RewardButton", root, {0, 0}, {210, 24}, {84, 72});
    // The click is attached in Build, once the view it opens exists.
    AddButton(object);
    AddIcon(scene, object, "wrapped-gift", {0.5f, 0.5f}, {0, 2}, 48);
    return object;
}

}  // namespace

RoomViewsTemplate RoomViewsTemplate::Build(Scene& scene, const UiTemplate& uiTemplate) {
    // Stays alive until Build returns, so all the objects below are made within this one scope.
    engine::BuildScope build(scene);
    RoomViewsTemplate built;
    GameObject* gift = GiftButton(scene, uiTemplate.hud);
    built.selectItemStyle = BuildStyleList(scene, uiTemplate.views);
    // The announcements open over whatever view is shown (the shop and the play machine among
    // them).
    built.dailyReward = BuildDailyReward(scene, uiTemplate.announcements);
    built.newItem = BuildNewItem(scene, uiTemplate.announcements);
    built.dailyReward->rewardButton = gift;
    // The listener copies this pointer instead of referring to the local "built", which is gone by
    // the time the button is pressed. The view must therefore live as long as the button can be
    // clicked.
    UIDailyReward* reward = built.dailyReward;
    gift->GetComponent<ui::Button>()->onClick.AddListener([reward] { reward->Open(); });
    return built;
}
