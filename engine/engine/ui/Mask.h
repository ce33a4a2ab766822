#pragma once
#include "engine/Component.h"

namespace engine::ui {

// Clips everything below its element to the element's rectangle, for drawing and for hits:
// a need bar is a masked picture whose mask is made narrower as the need runs down.
class Mask final : public Component {};

}  // namespace engine::ui
