/*
 * Turns a share of time into the colour and height of a bar.
 */
#include "minigames/match3/M3_TimerIndicator.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr engine::Color32 kPlenty{92, 196, 96, 255};
constexpr engine::Color32 kHurry{255, 184, 28, 255};
constexpr engine::Color32 kAlmostOut{236, 64, 58, 255};
}  // namespace

void M3_TimerIndicator::SetTimeToDisplay(float f) {
    // A threshold belongs to the lower colour: exactly 0.5 gives kHurry, exactly 0.25 kAlmostOut.
    if (fill) fill->color = f > 0.5f ? kPlenty : f > 0.25f ? kHurry : kAlmostOut;
    if (!mask) return;
    mask->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, float(height) * f);
}
