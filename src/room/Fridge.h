#pragma once
#include <memory>

#include "core/InteractableComponent.h"

class UIAbstractView;
namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The room's fridge: a tap opens the food panel, or closes it when it is open. Its door stands
// open exactly while the panel is shown, however the panel was opened or closed.
class Fridge final : public InteractableComponent {
public:
    UIAbstractView* fridgeSidebarUI = nullptr;   // the fridge panel; set with the scene
    std::shared_ptr<engine::Sprite> closedDoor;  // set with the scene
    std::shared_ptr<engine::Sprite> openDoor;    // set with the scene

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::SpriteRenderer* m_sr = nullptr;
};
