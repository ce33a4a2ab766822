#pragma once
#include <memory>
#include <vector>

#include "core/InteractableComponent.h"

class ImprovableItem;
namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The room's lamp: a tap switches between day and night. It is also a piece of improvable
// furniture, whose style gives its picture.
class LampController final : public InteractableComponent {
public:
    // Pictures for a lit and an unlit lamp; the lamp's picture is its style's, so the room
    // does not swap them.
    std::vector<std::shared_ptr<engine::Sprite>> on;
    std::vector<std::shared_ptr<engine::Sprite>> off;
    engine::SpriteRenderer* _sr = nullptr;  // taken before the first frame
    ImprovableItem* _improvable = nullptr;  // taken before the first frame

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Start() override;
};
