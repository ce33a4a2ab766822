#pragma once
// The interface toolkit's controls as the views' tests make and press them.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A press on a button, as a tap on it ends: only an interactable button hears it.
inline void Click(engine::ui::Button* button) {
    if (button->IsInteractable()) button->onClick.Invoke();
}

// An image element `width` canvas units wide.
inline engine::ui::Image* AddImage(engine::GameObject* object, float width = 100) {
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {width, 20};
    return object->AddComponent<engine::ui::Image>();
}

// A label with the text the scene authored.
inline engine::ui::Text* AddText(engine::GameObject* object, const std::string& authored = "") {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->text = authored;
    return text;
}

// The picture of a button: the image on its own object.
inline const std::shared_ptr<engine::Sprite>& PictureOf(const engine::ui::Button* button) {
    return button->GetComponent<engine::ui::Image>()->sprite;
}

// A picture that is only a name, to tell the header's and the switches' pictures apart.
class NamedSprite final : public engine::Sprite {
public:
    explicit NamedSprite(std::string n) : m_name(std::move(n)) {}
    const std::string& name() const override { return m_name; }
    engine::Vector2 pixelSize() const override { return {1, 1}; }
    void Draw(SDL_Renderer*, const SDL_FRect&, const SDL_Color&, bool, float) const override {}

private:
    std::string m_name;
};
