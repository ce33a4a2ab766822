#pragma once

namespace engine {

// Game time: scaled frame durations and the time since the game started, in seconds.
// Separate from the wall clock (Clock), which the pets' deadlines follow.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;  // s, the physics step
    static float maximumDeltaTime;  // s, the longest frame counted (1/3 s; longer ones are cut)

    static float deltaTime;          // s of this frame (the fixed step inside FixedUpdate), scaled
    static float unscaledDeltaTime;  // s of this frame, unscaled
    static double time;              // s of scaled game time since the start
    static double unscaledTime;      // s of unscaled time since the start
    static float timeScale;          // 1 normally, 0 pauses game time
    static long frameCount;          // frames run so far

    // Counts one frame of `unscaledDelta` seconds (cut to maximumDeltaTime, scaled by
    // timeScale): what the scene manager does before each frame, and test drivers with it.
    static void Step(float unscaledDelta);
    // Back to the state at start (tests, a fresh run).
    static void Reset();
};

}  // namespace engine
