#include "pets/PetFloor.h"

#include "engine/Random.h"

// The room's floor component will answer this once the room is assembled; until then the
// pets use the same rectangle themselves.
engine::Vector2 PetFloor::RandomPosition() {
    const float x = engine::Random::Range(minX, maxX);
    const float y = engine::Random::Range(minY, maxY);
    return {x, y};
}
