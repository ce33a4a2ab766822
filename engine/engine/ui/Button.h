#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A button: a press and a release on it calls its click listeners, unless it is not interactable.
class Button final : public Selectable {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine::ui
