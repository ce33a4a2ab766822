#include "minigames/match3/M3_Tweener.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

void M3_Tweener::TweenTo(float duration, engine::Vector2 target) {
    startTime = engine::Time::time;
    tweenDuration = duration;
    startPosition = transform().localPosition;
    endPosition = target;
    isTweening = true;
}

void M3_Tweener::Update() {
    if (!isTweening) return;
    const double elapsed = engine::Time::time - startTime;
    // The last frame still sets the position, so the object ends exactly on its target.
    if (elapsed > tweenDuration) isTweening = false;
    const float t =
        tweenDuration > 0 ? std::clamp(float(elapsed / tweenDuration), 0.0f, 1.0f) : 1.0f;
    transform().localPosition = startPosition + (endPosition - startPosition) * t;
}
