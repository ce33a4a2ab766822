#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}
class RoomLayout;

// The room's floor: where pets stand and walk, and the parent of what lies on it (droppings).
// The floor rectangle and the room's width are the room layout's (RoomLayout).
class FlatComponent final : public engine::Component {
public:
    static inline FlatComponent* _ = nullptr;

    engine::GameObject* FlatItemsContainer = nullptr;  // set with the scene

    // A uniformly random point of the layout's floor, both ends of each range included.
    static engine::Vector2 getRandomPosition();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The layout the room was built with: pets ask for a point often, and looking the asset up
    // again each time asks the disk.
    std::shared_ptr<const RoomLayout> m_layout;
};
