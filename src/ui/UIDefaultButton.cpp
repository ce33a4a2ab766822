#include "ui/UIDefaultButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void UIDefaultButton::Start() {
    // A button in a hidden view starts only when the view first shows; a dialog has given it
    // its click back by then, and a second one would click twice.
    if (!m_listenerAdded) AddDefaultListenersAgain();
}

void UIDefaultButton::AddDefaultListenersAgain() {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        button->onClick.AddListener([this] { Click(); });
        m_listenerAdded = true;
    }
}

// Checked once a frame, after the presses of the frame: a click that hides the button is let
// go before it hides, and a button shown again comes back up before it is drawn.
void UIDefaultButton::LateUpdate() {
    auto* button = GetComponent<engine::ui::Button>();
    const bool pressed = button && button->isPressed() && button->IsInteractable();
    if (pressed == m_shownPressed) return;
    m_shownPressed = pressed;
    Sink(pressed ? kPressDepth : -kPressDepth);
}

void UIDefaultButton::Sink(float depth) {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
        if (auto* rect = gameObject().GetChild(i)->GetComponent<engine::ui::RectTransform>())
            rect->anchoredPosition.y -= depth;
}
