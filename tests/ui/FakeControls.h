#pragma once
// Stand-ins for the interface toolkit's controls, on scene objects like the real ones: they
// record what the views do to them, and a test presses them as the player would.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "ui/UIControls.h"

class FakeButton final : public engine::Component, public IButton {
public:
    void AddListener(std::function<void()> listener) override {
        listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() override { listeners.clear(); }
    void SetInteractable(bool value) override { m_interactable = value; }
    bool interactable() const override { return m_interactable; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) override { sprite = std::move(s); }
    engine::GameObject& buttonObject() const override { return gameObject(); }

    // A press: the listeners run in the order they were added, unless the button is disabled.
    void Press() {
        if (!m_interactable) return;
        auto snapshot = listeners;
        for (auto& listener : snapshot)
            listener();
    }

    std::vector<std::function<void()>> listeners;
    std::shared_ptr<engine::Sprite> sprite;

private:
    bool m_interactable = true;
};

class FakeLabel final : public engine::Component, public ILabel {
public:
    explicit FakeLabel(std::string authored = "") : m_text(std::move(authored)) {}
    const std::string& text() const override { return m_text; }
    void SetText(const std::string& t) override { m_text = t; }

private:
    std::string m_text;
};

class FakeImage final : public engine::Component, public IImage {
public:
    explicit FakeImage(float width = 100) : m_width(width) {}
    const std::shared_ptr<engine::Sprite>& sprite() const override { return m_sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) override { m_sprite = std::move(s); }
    UIColor color() const override { return m_color; }
    void SetColor(UIColor c) override { m_color = c; }
    float width() const override { return m_width; }
    void SetWidth(float w) override { m_width = w; }

private:
    std::shared_ptr<engine::Sprite> m_sprite;
    UIColor m_color;
    float m_width;
};

class FakeToggle final : public engine::Component, public IToggle {
public:
    void AddValueChangedListener(std::function<void(bool)> listener) override {
        listeners.push_back(std::move(listener));
    }
    void Set(bool value) {
        for (auto& listener : listeners)
            listener(value);
    }
    std::vector<std::function<void(bool)>> listeners;
};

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
