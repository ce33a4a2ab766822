#include "engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    // 2^24 equal steps including both ends, like the engine the game was designed on.
    constexpr std::uint32_t steps = 1u << 24;
    std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, steps)(Generator());
    float t = float(double(k) / double(steps));
    return min + (max - min) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
