#include "ui/UIDefaultButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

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
