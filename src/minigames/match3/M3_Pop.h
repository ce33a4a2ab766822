#pragma once
#include "engine/Component.h"

// The last look of a removed item: its picture swells and fades in a blink, over the burst of
// the removal effect. Goes on an object of its own that carries the picture.
class M3_Pop final : public engine::Component {
public:
    float duration = 0.2f;  // s of game time
    float growth = 0.6f;    // share of the size added by the end

protected:
    void Awake() override;
    void Update() override;

private:
    float m_age = 0;
    float m_startScale = 1;
};
