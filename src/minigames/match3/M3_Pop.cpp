/*
 * Ages its object in game time, swelling and fading the picture together, then destroys the
 * object.
 */
#include "minigames/match3/M3_Pop.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

void M3_Pop::Awake() {
    m_startScale = transform().localScale.x;
}

void M3_Pop::Update() {
    m_age += engine::Time::deltaTime;
    const float t = std::clamp(m_age / duration, 0.0f, 1.0f);
    // Eases out: with growth 0.6, at t = 0.5 the scale is already 1.45 times the start.
    const float scale = m_startScale * (1 + growth * (1 - (1 - t) * (1 - t)));
    transform().localScale = {scale, scale};
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->color.a = 1 - t;
    if (t >= 1) scene().Destroy(&gameObject());
}
