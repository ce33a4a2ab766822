#pragma once
#include "engine/Vector2.h"

// The part of the room's floor where pets stand and walk (world units).
class PetFloor {
public:
    static constexpr float minX = -9, maxX = 10;
    static constexpr float minY = -2.3f, maxY = -0.3f;

    // A uniformly random point of the floor.
    static engine::Vector2 RandomPosition();
};
