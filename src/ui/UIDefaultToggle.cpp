#include "ui/UIDefaultToggle.h"

#include "engine/GameObject.h"
#include "ui/UIControls.h"

void UIDefaultToggle::Start() {
    if (IToggle* toggle = GetComponent<IToggle>())
        toggle->AddValueChangedListener([this](bool value) { Click(value); });
}

void UIDefaultToggle::Click(bool /*value*/) {
    OnToggle.Invoke(nullptr);
}
