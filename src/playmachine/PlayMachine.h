#pragma once
#include "core/InteractableComponent.h"

namespace engine {
class Animator;
}
class PlayMachineController;
class UIAbstractView;

// The play machine standing in the room: lit while it holds a battery; a tap opens its view,
// or closes it when it is open.
class PlayMachine final : public InteractableComponent {
public:
    UIAbstractView* gameMachineUI = nullptr;  // the machine's view; set with the scene

    void InteractionStart() override;
    void InteractionInProgress() override {}
    void InteractionEnd() override {}

protected:
    void Start() override;
    void Update() override;

private:
    engine::Animator* m_animator = nullptr;
    PlayMachineController* m_controller = nullptr;
};
