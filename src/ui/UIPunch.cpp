/*
 * Sizes the rectangle from a rest size recorded in Awake, so repeated punches never add up; Play
 * only resets the clock that Update advances.
 */
#include "ui/UIPunch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

void UIPunch::Awake() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) m_restSize = rect->sizeDelta;
}

void UIPunch::Play() {
    m_elapsed = 0;
}

void UIPunch::Update() {
    if (!isPlaying()) return;
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    m_elapsed += engine::Time::unscaledDeltaTime;
    // At t 0.4 the sine is 1 and the fade 0.6, so a strength of 0.25 gives 1.15 times the rest
    // size; past 0.8 the swell is negative.
    const float t = std::clamp(m_elapsed / duration, 0.0f, 1.0f);
    // Up fast, back with a small overshoot below the rest size, then exactly at rest.
    const float swell = std::sin(t * std::numbers::pi_v<float> * 1.25f) * (1 - t);
    // Time has moved on since the first isPlaying test, so the frame that ends the punch writes
    // the rest size itself.
    rect->sizeDelta = isPlaying() ? m_restSize * (1 + strength * swell) : m_restSize;
}
