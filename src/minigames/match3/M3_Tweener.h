#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

// Slides its object in a straight line to a position in its parent's space, in game time.
class M3_Tweener final : public engine::Component {
public:
    engine::Vector2 startPosition;  // local to the parent
    engine::Vector2 endPosition;
    bool isTweening = false;
    double startTime = 0;     // s of game time
    float tweenDuration = 0;  // s

    // Starts a movement from where the object is now; a running one is replaced.
    void TweenTo(float duration, engine::Vector2 target);

protected:
    void Update() override;
};
