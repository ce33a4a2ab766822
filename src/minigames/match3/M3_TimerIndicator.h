#pragma once
#include "engine/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

// The match-3 clock as a bar: its height is the share of the current limit still left, and
// its colour turns from green to amber to red as that share runs low.
class M3_TimerIndicator final : public engine::Component {
public:
    int height = 100;                           // canvas units of the full bar
    engine::ui::RectTransform* mask = nullptr;  // the filled part
    engine::ui::Image* fill = nullptr;          // the bar's picture, tinted by the share left

    // f from 0 (out of time) to 1 (the whole limit left).
    void SetTimeToDisplay(float f);
};
