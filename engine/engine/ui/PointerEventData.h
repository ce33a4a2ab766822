#pragma once
#include "engine/Vector2.h"

namespace engine::ui {

// What an interface element learns about the pointer: screen pixels, origin top-left, y down.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous notice
};

}  // namespace engine::ui
