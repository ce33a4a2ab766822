#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

// The room's floor: where pets stand and walk, and the parent of what lies on it (droppings).
class FlatComponent final : public engine::Component {
public:
    static inline FlatComponent* _ = nullptr;

    // The floor rectangle, world units; the room is not centred on x.
    static constexpr float xMinRange = -9;
    static constexpr float xMaxRange = 10;
    static constexpr float yMinRange = -2.3f;
    static constexpr float yMaxRange = -0.3f;
    // Half the room's width, world units; the camera may be dragged within it.
    static constexpr float SizeX = 11;

    engine::GameObject* FlatItemsContainer = nullptr;  // set with the scene

    // A uniformly random point of the floor, both ends of each range included.
    static engine::Vector2 getRandomPosition();

protected:
    void Awake() override;
    void OnDestroy() override;
};
