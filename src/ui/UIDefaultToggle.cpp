/*
 * Subscribes to the object's toggle at start and passes each change on to one event shared by all
 * toggles.
 */
#include "ui/UIDefaultToggle.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

void UIDefaultToggle::Start() {
    if (auto* toggle = GetComponent<engine::ui::Toggle>())
        toggle->onValueChanged.AddListener([this](bool value) { Click(value); });
}

void UIDefaultToggle::Click(bool /*value*/) {
    OnToggle.Invoke(nullptr);
}
