#pragma once
#include <string>

// The runner's tuning: its scene, its speeds and gaps (world units), its lives and blinks.
struct RP_Data {
    // The runner's scene (nothing in the code reads it; the play machine goes by the asset name).
    static inline const std::string SCENE_NAME = "RunnerMiniGame";
    static constexpr float START_RUN_SPEED = 1.5f;  // the world's speed factor at the start
    // Speed gained per point, as a fraction of START_RUN_SPEED (0.045 per point).
    static constexpr float RUN_ACCELERATION = 0.03f;
    static constexpr float SPAWN_DISTANCE = 4;  // base gap between obstacles, world units
    static constexpr int START_HEALTH_POINTS = 3;
    // A hit blinks HIT_BLINKS + 1 times (a dimmed and a normal colour each).
    static constexpr int HIT_BLINKS = 4;
};
