#pragma once
// What the game's views need of the interface toolkit's controls: a button's click listeners,
// a label's text, an image's picture, tint and width, a toggle's change listeners. The
// toolkit's controls are bound to these where they sit on the same scene object; the views
// find them with GetComponent and never reach past them.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// Red, green, blue and alpha, 0 to 1.
struct UIColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const UIColor&) const = default;
    static constexpr UIColor White() { return {1, 1, 1, 1}; }
};

// A pressable button.
class IButton {
public:
    virtual ~IButton() = default;
    virtual void AddListener(std::function<void()> listener) = 0;
    virtual void RemoveAllListeners() = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool interactable() const = 0;
    // The button's own picture.
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual engine::GameObject& buttonObject() const = 0;
};

// A text label.
class ILabel {
public:
    virtual ~ILabel() = default;
    virtual const std::string& text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// A picture on the interface; its width in layout units is what a clipping mask shows.
class IImage {
public:
    virtual ~IImage() = default;
    virtual const std::shared_ptr<engine::Sprite>& sprite() const = 0;
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual UIColor color() const = 0;
    virtual void SetColor(UIColor color) = 0;
    virtual float width() const = 0;
    virtual void SetWidth(float width) = 0;
};

// An on/off toggle.
class IToggle {
public:
    virtual ~IToggle() = default;
    virtual void AddValueChangedListener(std::function<void(bool)> listener) = 0;
};
