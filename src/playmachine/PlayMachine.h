#pragma once
#include "core/InteractableComponent.h"

namespace engine {
class Animator;
}
class PlayMachineController;
class UIAbstractView;

// The play machine standing in the room: lit while it holds a battery; a tap opens its view,
// or closes it when it is open. The view toggles in the frame after the press: the interface
// reads a press after the room has, and would take the release over a view opened in the
// press's own frame for a tap on its closing background.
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
    long m_toggleAfterFrame = -1;  // the frame of the press that asks for a toggle
    engine::Animator* m_animator = nullptr;
    PlayMachineController* m_controller = nullptr;
};
