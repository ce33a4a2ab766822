/*
 * Follows the game's state and picked item from frame to frame, showing, placing and pulsing the
 * picture to match; its own age is the only state it keeps.
 */
#include "minigames/match3/M3_Selection.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Game.h"

void M3_Selection::LateUpdate() {
    auto* picture = GetComponent<engine::SpriteRenderer>();
    if (!picture || !game) return;
    const Item* picked = game->state == M3_Game::State::Swiping ? game->hitItem : nullptr;
    picture->SetEnabled(picked != nullptr);
    if (!picked) {
        // Makes the next pick start its pulse at the plain size.
        m_age = 0;
        return;
    }
    m_age += engine::Time::deltaTime;
    // Swings between 0.94 and 1.06 of size, about every 0.8 s.
    const float breath = 1 + 0.06f * std::sin(m_age * 8);
    transform().SetPosition(picked->transform().position());
    transform().localScale = {size * breath, size * breath};
}
