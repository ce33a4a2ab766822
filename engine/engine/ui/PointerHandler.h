#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Press notices for a component of an interface element. A press goes to the nearest handler
// at or above the element hit; a click is a press and a release on the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}
};

}  // namespace engine::ui
