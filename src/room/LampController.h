#pragma once
#include <memory>
#include <vector>

#include "core/InteractableComponent.h"

class ImprovableItem;
namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The room's lamp: a tap switches between day and night. It is also a piece of improvable
// furniture, whose style gives its picture. At night its glow shines around it.
class LampController final : public InteractableComponent {
public:
    // Pictures for a lit and an unlit lamp; the lamp's picture is its style's, so the room
    // does not swap them.
    std::vector<std::shared_ptr<engine::Sprite>> on;
    std::vector<std::shared_ptr<engine::Sprite>> off;
    engine::SpriteRenderer* _sr = nullptr;  // taken before the first frame
    ImprovableItem* _improvable = nullptr;  // taken before the first frame
    engine::GameObject* glow = nullptr;     // shown at night; set with the scene

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowGlow(bool isNight);
};
