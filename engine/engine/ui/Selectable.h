#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Graphic;

// The common part of the controls (button, toggle, input field): whether it can be used, and
// the tint its target graphic gets while pressed or disabled. A press selects the control; a
// press anywhere else deselects it (an input field stops editing).
class Selectable : public Component, public PointerHandler {
public:
    Selectable() { MarkAsInterface(); }
    bool interactable = true;
    // The graphic tinted by the control's state; the Image of the same object when not set.
    Graphic* targetGraphic = nullptr;
    Color32 normalColor{255, 255, 255, 255};
    Color32 pressedColor{200, 200, 200, 255};
    Color32 disabledColor{200, 200, 200, 128};

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return m_pressed; }
    // The graphic the state tint goes on, if any.
    Graphic* tintedGraphic() const;
    // Puts the tint of the current state on the target graphic.
    void RefreshTint();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // Makes it the selected control, as a press on it would (a text field then takes typing).
    void Select();
    // The canvas selects the control the player pressed and deselects the previous one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_pressed = false;
};

}  // namespace engine::ui
