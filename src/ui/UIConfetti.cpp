/*
 * Throws a burst of coloured rectangles and moves them itself each frame until their lifetime
 * ends. The first Play creates the objects; later ones throw the same bits again, even those still
 * in flight. A bit's active flag records whether it is live: Throw sets it, Update clears it, and
 * liveBits counts by it.
 */
#include "ui/UIConfetti.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kGravity = -900;  // canvas units per second squared
}

void UIConfetti::Play() {
    // Once bits exist, later changes to `count` or `colours` have no effect.
    if (m_bits.empty()) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = scene().CreateGameObject("Confetti", &gameObject());
            auto* rect = object->AddComponent<engine::ui::RectTransform>();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            auto* image = object->AddComponent<engine::ui::Image>();
            image->color = colours[std::size_t(i) % colours.size()];
            image->raycastTarget = false;
            Bit bit;
            bit.rect = rect;
            m_bits.push_back(bit);
        }
    }
    for (Bit& bit : m_bits)
        Throw(bit);
}

void UIConfetti::Throw(Bit& bit) {
    using engine::Random;
    const bool wide = Random::Value() < 0.5f;
    bit.rect->sizeDelta = wide ? engine::Vector2{16, 9} : engine::Vector2{9, 14};
    bit.rect->anchoredPosition = {Random::Range(-40.0f, 40.0f), 0};
    bit.velocity = {Random::Range(-520.0f, 520.0f), Random::Range(150.0f, 560.0f)};
    bit.sway = Random::Range(20.0f, 60.0f);
    // Nearly a full turn in radians, so the bits do not rock in step.
    bit.phase = Random::Range(0.0f, 6.28f);
    bit.age = 0;
    bit.rect->gameObject().SetActive(true);
}

int UIConfetti::liveBits() const {
    int live = 0;
    for (const Bit& bit : m_bits)
        live += bit.rect->gameObject().activeSelf() ? 1 : 0;
    return live;
}

void UIConfetti::Update() {
    const float dt = engine::Time::unscaledDeltaTime;
    for (Bit& bit : m_bits) {
        if (!bit.rect->gameObject().activeSelf()) continue;
        bit.age += dt;
        if (bit.age >= lifetime) {
            bit.rect->gameObject().SetActive(false);
            continue;
        }
        // Paper falls slowly: the drag caps the fall, the sway rocks it from side to side.
        bit.velocity.y = std::max(bit.velocity.y + kGravity * dt, -260.0f);
        // Sideways drag. The cap matters for frames longer than 0.625 s, where the factor would
        // turn negative and send the bit backwards.
        bit.velocity.x *= 1 - std::min(1.0f, 1.6f * dt);
        // Added to the step, not to the velocity, so the drag does not damp the rocking.
        const float sway = bit.sway * std::cos(bit.phase + 7 * bit.age);
        bit.rect->anchoredPosition += (bit.velocity + engine::Vector2{sway, 0}) * dt;
    }
}
