/*
 * Two helpers that cut down the repeated setup of a screen built in code: one creates a placed
 * child rectangle, the other puts a text on an object that has one, so calls are usually nested.
 * Objects belong to the parent's scene, and the returned pointers are for further setup.
 */
#include "platform/StandInScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform::standin {

namespace ui = engine::ui;

engine::GameObject* Element(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = parent.scene().CreateGameObject(name, &parent);
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, `position` is the gap between matching points: anchor {1, 0}
    // with {-24, 40} sets the lower right corner 24 left of and 40 above the parent's.
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

ui::Text* Label(engine::GameObject* object, const std::string& text, float size,
                engine::Color32 color, bool bold) {
    auto* label = object->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->horizontalAlign = ui::HorizontalAlign::Center;
    label->verticalAlign = ui::VerticalAlign::Middle;
    label->bestFit = true;
    label->raycastTarget = false;
    if (bold) label->font = "fonts/DejaVuSans-Bold.ttf";
    return label;
}

}  // namespace platform::standin
