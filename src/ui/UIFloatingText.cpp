/*
 * Derives height and opacity from the object's age and destroys the object when its lifetime is
 * over. The height is computed from the position saved in Start, not summed per frame.
 */
#include "ui/UIFloatingText.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void UIFloatingText::Start() {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) m_startY = rect->anchoredPosition.y;
}

void UIFloatingText::Update() {
    m_age += engine::Time::unscaledDeltaTime;
    const float t = std::clamp(m_age / lifetime, 0.0f, 1.0f);
    // Halfway through (t = 0.5) the factor is 1 - 0.25 = 0.75, so a rise of 90 has already climbed
    // 67.5.
    if (auto* rect = GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition.y = m_startY + rise * (1 - (1 - t) * (1 - t));  // eases out
    // Fully visible for the first half, then fading out.
    const auto alpha = std::uint8_t(255 * std::clamp(2 - 2 * t, 0.0f, 1.0f));
    for (engine::ui::Graphic* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>())
        graphic->color.a = alpha;
    if (t >= 1) scene().Destroy(&gameObject());
}
