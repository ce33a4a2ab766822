/*
 * Creates interface objects in code. Element and Filling make an object with a RectTransform, the
 * Add functions put a picture, label or button on an object, and ViewRoot, ContentPanel,
 * PanelTitle and CloseCross combine these into the frame of a view. A view is made from the
 * outside in, because each piece takes its parent as an argument and the title also reads the
 * width of a finished panel.
 */
#include "scenes/UiParts.h"

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/L10n.h"
#include "ui/UIAbstractView.h"
#include "ui/UIDefaultButton.h"
#include "ui/UILocalisedText.h"

namespace uiparts {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

GameObject* Element(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor,
                    Vector2 position, Vector2 size) {
    GameObject* object = scene.CreateGameObject(name, parent);
    auto* rect = object->AddComponent<ui::RectTransform>();
    // Both anchors are the same point, so sizeDelta is the element's full size, and the equal
    // pivot makes `position` the offset between matching points: anchor {1, 1} with {-10, -10}
    // sets the top-right corner 10 units in from the parent's. Elements at a top or right edge
    // therefore need negative offsets to stay inside.
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

GameObject* Filling(Scene& scene, const std::string& name, GameObject* parent, float margin) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->AddComponent<ui::RectTransform>()->Stretch(margin);
    return object;
}

ui::Image* AddPicture(GameObject* object, const std::string& sprite, bool keepAspect) {
    auto* image = object->AddComponent<ui::Image>();
    if (!sprite.empty()) image->sprite = engine::Resources::LoadSprite(sprite);
    image->preserveAspect = keepAspect;
    return image;
}

ui::Image* AddIcon(Scene& scene, GameObject* parent, const std::string& art, Vector2 anchor,
                   Vector2 position, float size) {
    GameObject* object = Element(scene, "Icon", parent, anchor, position, {size, size});
    ui::Image* image = AddPicture(object, "art/" + art);
    image->raycastTarget = false;
    return image;
}

ui::Text* AddText(GameObject* object, const std::string& authored, const LabelStyle& style) {
    auto* text = object->AddComponent<ui::Text>();
    text->text = authored;
    text->fontSize = style.size;
    text->horizontalAlign = style.align;
    text->verticalAlign = ui::VerticalAlign::Middle;
    text->color = style.color;
    text->wrap = style.wrap;
    // A text too long for its rectangle is drawn smaller than `size`, but not below the 12 units
    // set next.
    text->bestFit = true;
    text->minFontSize = 12;
    if (style.bold) text->font = kBold;
    text->raycastTarget = false;
    return text;
}

ui::Text* AddText(GameObject* object, const std::string& authored, float size,
                  engine::Color32 color, bool bold) {
    return AddText(object, authored, LabelStyle{.size = size, .color = color, .bold = bold});
}

std::string English(const std::string& key) {
    return UILocalisedText::L10n::Get(key, ConstPlayerPrefsKeys::Languages.front()).value_or(key);
}

ui::Text* AddLocalised(GameObject* object, const std::string& key, const LabelStyle& style) {
    ui::Text* text = AddText(object, English(key), style);
    object->AddComponent<UILocalisedText>()->localisationKey = key;
    return text;
}

ui::Text* AddLocalised(GameObject* object, const std::string& key, float size,
                       engine::Color32 color) {
    return AddLocalised(object, key, LabelStyle{.size = size, .color = color});
}

namespace {
constexpr float kCrossSize = 56;
constexpr float kCrossInset = 10;  // from the panel's top and right edges
constexpr float kCrossGap = 8;     // between a title and the cross
}  // namespace

ui::Text* PanelTitle(Scene& scene, GameObject* panel, const std::string& key, float size, float top,
                     float height) {
    // The cross needs 10 + 56 + 8 = 74 units, taken off both sides so that the title stays
    // centred: a panel 500 wide leaves 352. sizeDelta.x is the width only for a panel anchored at
    // one point, as ContentPanel makes it; on a stretched one it is the difference from the
    // parent.
    const float clear = kCrossInset + kCrossSize + kCrossGap;
    const float width = panel->GetComponent<ui::RectTransform>()->sizeDelta.x - 2 * clear;
    return AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, top}, {width, height}), key,
                        size);
}

ui::Button* AddButton(GameObject* object, const std::string& sprite) {
    AddPicture(object, sprite, false);
    auto* button = object->AddComponent<ui::Button>();
    object->AddComponent<UIDefaultButton>();
    return button;
}

GameObject* ViewRoot(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* root = Filling(scene, name, parent);
    root->AddComponent<ui::Image>()->color = kDim;
    // Unlike AddButton, this adds no click sound, and no listener is set here: closing is left to
    // the view component that the caller puts on this object.
    root->AddComponent<ui::Button>();
    return root;
}

GameObject* ContentPanel(Scene& scene, GameObject* view, Vector2 size) {
    GameObject* panel = Element(scene, "Content", view, {0.5f, 0.5f}, {}, size);
    AddPicture(panel, "ui/panel", false);
    // Without the blocker a press on the panel would go on to the view root's button behind it and
    // close the view.
    panel->AddComponent<ui::PointerBlocker>();
    return panel;
}

ui::Button* CloseCross(Scene& scene, GameObject* panel) {
    GameObject* object = Element(scene, "Close", panel, {1, 1}, {-kCrossInset, -kCrossInset},
                                 {kCrossSize, kCrossSize});
    ui::Button* button = AddButton(object, "ui/round_button");
    AddIcon(scene, object, "cross-mark", {0.5f, 0.5f}, {0, 2}, 28);
    return button;
}

void CloseCross(Scene& scene, GameObject* panel, UIAbstractView& view) {
    // The listener holds a reference, so the view must live as long as the button; a panel that
    // belongs to the view's own object keeps to that.
    CloseCross(scene, panel)->onClick.AddListener([&view] { view.Close(); });
}

}  // namespace uiparts
