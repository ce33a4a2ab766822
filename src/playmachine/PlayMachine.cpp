#include "playmachine/PlayMachine.h"

#include "core/ConstAnimation.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "persistence/PlayMachineData.h"
#include "playmachine/PlayMachineController.h"
#include "ui/UIAbstractView.h"

void PlayMachine::Start() {
    m_animator = GetComponent<engine::Animator>();
    m_controller = GetComponent<PlayMachineController>();
}

void PlayMachine::Update() {
    if (m_animator && m_controller && m_controller->data)
        m_animator->SetBool(ConstAnimation::isTurnedOn, m_controller->data->BateriesAmount > 0);
}

void PlayMachine::InteractionStart() {
    PlaySound();
    if (gameMachineUI)
        gameMachineUI->OpenClose();
    else
        engine::Log::Warning("PlayMachine: no play-machine view in the scene");
}
