#include "minigames/runner/RP_Shadow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

void RP_Shadow::LateUpdate() {
    if (!caster) return;
    const engine::Vector2 at = caster->transform().position();
    const float rise = std::clamp((at.y - groundY - restHeight) / fadeHeight, 0.0f, 1.0f);
    // Half as wide and a third as dark at the top of a high jump.
    const float size = width * (1 - 0.5f * rise);
    transform().SetPosition({at.x, groundY});
    transform().localScale = {size, size};
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->color.a = 1 - 0.65f * rise;
}
