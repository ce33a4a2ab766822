#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Drag notices for a component of an interface element (a food dragged out of the fridge
// panel). The drag belongs to the nearest handler at or above the element the press began
// on; it begins once the pointer has moved a few pixels and ends when the pointer is released.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine::ui
