/*
 * Turns a press on either side into a value of the one toggle and draws both sides from that
 * value. The sides hold no choice of their own, so the toggle remains the single source.
 */
#include "ui/UITwoSidedToggle.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void UITwoSidedToggle::Awake() {
    if (!toggle) toggle = GetComponent<engine::ui::Toggle>();
    if (!toggle) return;
    if (off.button) off.button->onClick.AddListener([this] { toggle->SetIsOn(false); });
    if (on.button) on.button->onClick.AddListener([this] { toggle->SetIsOn(true); });
    toggle->onValueChanged.AddListener([this](bool) { Show(); });
    // Draws the value the toggle already has, before any change.
    Show();
}

void UITwoSidedToggle::Show() {
    if (!toggle) return;
    // The two flags are opposites, so one side is chosen and the other plain at each pass.
    for (const auto& [side, chosen] : {std::pair{&off, !toggle->isOn()}, {&on, toggle->isOn()}}) {
        if (side->light) side->light->SetEnabled(chosen);
        if (side->label) side->label->color = chosen ? chosenInk : plainInk;
    }
}
