#pragma once
#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

// Keeps presses on an element from reaching a button above it: a view's content panel carries
// one so that only taps outside the content reach the closing background.
class PointerBlocker final : public Component, public PointerHandler {};

}  // namespace engine::ui
