/*
 * Keeps a boolean and its checkmark in step; SetIsOn invokes the listeners last, so they see both
 * already updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    // A toggle without a checkmark graphic still works.
    if (graphic) graphic->SetEnabled(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace engine::ui
