#include "minigames/match3/M3_TimerIndicator.h"

#include "engine/ui/RectTransform.h"

void M3_TimerIndicator::SetTimeToDisplay(float f) {
    if (!mask) return;
    mask->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, float(height) * f);
}
