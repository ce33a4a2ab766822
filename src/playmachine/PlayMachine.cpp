/*
 * InteractionStart only notes the frame of a press; Update later toggles the view, and also copies
 * the battery state to the animator.
 */
#include "playmachine/PlayMachine.h"

#include "core/ConstAnimation.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "persistence/PlayMachineData.h"
#include "playmachine/PlayMachineController.h"
#include "ui/UIAbstractView.h"

void PlayMachine::Start() {
    m_animator = GetComponent<engine::Animator>();
    m_controller = GetComponent<PlayMachineController>();
}

void PlayMachine::Update() {
    // A press in frame 100 toggles in frame 101; -1 means no press is waiting.
    if (m_toggleAfterFrame >= 0 && engine::Time::frameCount > m_toggleAfterFrame) {
        m_toggleAfterFrame = -1;
        if (gameMachineUI)
            gameMachineUI->OpenClose();
        else
            engine::Log::Warning("PlayMachine: no play-machine view in the scene");
    }
    // Set every frame, so a recharged or spent battery needs no notice.
    if (m_animator && m_controller && m_controller->data)
        m_animator->SetBool(ConstAnimation::isTurnedOn, m_controller->data->BateriesAmount > 0);
}

void PlayMachine::InteractionStart() {
    PlaySound();
    m_toggleAfterFrame = engine::Time::frameCount;
}
