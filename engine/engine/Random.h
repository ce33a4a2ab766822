#pragma once
#include <cstdint>

namespace engine {

// Uniform random numbers for the game; seeded by --seed and by tests.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // An int in [min, max): the maximum is never drawn; min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max]: both ends can be drawn.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
};

}  // namespace engine
