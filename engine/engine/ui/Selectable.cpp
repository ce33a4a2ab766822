/*
 * Tracks whether a control is pressed and puts the matching tint on its graphic. Pointer notices
 * change the state and then refresh the tint; which control is selected is kept by the canvas's
 * event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::Select() {
    if (IsInteractable()) Canvas::Of(scene()).eventSystem().SetSelected(this);
}

void Selectable::Awake() {
    RefreshTint();
}

void Selectable::OnDestroy() {
    // Select handed out a pointer to this control, so the event system is told before it goes.
    if (Canvas* canvas = scene().FindSystem<Canvas>()) canvas->eventSystem().Forget(this);
}

// Looked up when needed, so a button added before its image still finds it.
Graphic* Selectable::tintedGraphic() const {
    return targetGraphic ? targetGraphic : gameObject().GetComponent<Image>();
}

void Selectable::RefreshTint() {
    Graphic* graphic = tintedGraphic();
    if (!graphic) return;
    // Disabled wins over pressed. `interactable` is a plain field, so changing it needs a call
    // here to show.
    graphic->SetStateTint(!IsInteractable() ? disabledColor
                          : m_pressed       ? pressedColor
                                            : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    m_pressed = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    RefreshTint();
}

}  // namespace engine::ui
