#pragma once
#include "core/IGameController.h"
#include "core/InteractableComponent.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The bath: a tap switches washing mode on or off; soap bubbles rise and foam fills the tub
// while it is on.
class BathController final : public InteractableComponent {
public:
    engine::ParticleSystem* bubles = nullptr;  // set with the scene
    engine::GameObject* foam = nullptr;        // shown exactly while washing; set with the scene

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnActionChange(IGameController::Actions mode);
};
