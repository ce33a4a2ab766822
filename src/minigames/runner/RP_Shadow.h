#pragma once
#include "engine/Component.h"

// A soft shadow on the ground under something that jumps: it follows the caster along x,
// stays on the ground and shrinks and fades as the caster rises, so a jump reads as height.
// Goes on the shadow's own object, which carries its picture.
class RP_Shadow final : public engine::Component {
public:
    engine::GameObject* caster = nullptr;
    float groundY = 0;     // world y of the ground's top
    float restHeight = 0;  // the caster's height above the ground when it stands (world units)
    float fadeHeight = 2;  // world units of rise at which the shadow is at its smallest
    float width = 1;       // world units across when the caster stands

protected:
    void LateUpdate() override;
};
