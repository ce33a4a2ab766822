/*
 * Keeps the game's clocks, moved on by one Step per frame. The frame is cut before either clock
 * sees it, so with the starting cap a 2 s stall adds 1/3 s, even to unscaled time.
 */
#include "engine/Time.h"

#include <algorithm>

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
double Time::time = 0;
double Time::unscaledTime = 0;
float Time::timeScale = 1;
float Time::maximumDeltaTime = 1.0f / 3.0f;
long Time::frameCount = 0;

void Time::Step(float unscaledDelta) {
    unscaledDelta = std::min(unscaledDelta, maximumDeltaTime);
    ++frameCount;
    unscaledDeltaTime = unscaledDelta;
    // A timeScale of 0 makes this 0, so game time stands still while unscaledTime and frameCount
    // go on.
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    time += deltaTime;
}

void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    time = 0;
    unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
    maximumDeltaTime = 1.0f / 3.0f;
}

}  // namespace engine
