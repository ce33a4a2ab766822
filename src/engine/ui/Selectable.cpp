/*
 * Shows a control's state by tinting its graphic, with the disabled colour winning over the
 * pressed one. On destruction it has the canvas's event system forget it.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
    RefreshTint();
}

void Selectable::OnDestroy() {
    if (Canvas* canvas = scene().FindSystem<Canvas>()) canvas->eventSystem().Forget(this);
}

void Selectable::RefreshTint() {
    if (!targetGraphic) return;
    SDL_Color tint = !IsInteractable() ? disabledColor : m_pressed ? pressedColor : normalColor;
    targetGraphic->SetStateTint(tint);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press on a control that is not interactable leaves m_pressed false.
    m_pressed = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    RefreshTint();
}

}  // namespace engine::ui
