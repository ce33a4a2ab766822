#pragma once
#include "engine/Component.h"

// A short-lived label or picture that rises and fades away, then removes its object: the
// "+3" over a match, a coin over a cleared obstacle. Every graphic of the object and its
// children fades together.
class UIFloatingText final : public engine::Component {
public:
    float rise = 90;        // canvas units climbed over its life
    float lifetime = 0.8f;  // s of unscaled time

protected:
    void Start() override;
    void Update() override;

private:
    float m_age = 0;
    float m_startY = 0;
};
