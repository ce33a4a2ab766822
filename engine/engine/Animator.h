#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/AnimatorParameter.h"
#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

namespace engine {

class Sprite;
class SpriteRenderer;

// Runs an animation state machine on its object: the game sets parameters, the animator
// follows the controller's transitions and poses the sprite renderer (and swaps its sprite in
// frame states). It steps after every Update and routine of the frame, so parameters set in
// a frame take effect in that frame.
class Animator final : public Component {
public:
    SpriteRenderer* target = nullptr;  // when not set, the renderer on the same object
    float speed = 1;                   // multiplies game time

    // Another controller restarts the animator: its default state from the start, every
    // parameter at its default. The same controller again changes nothing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Restarts the current controller as if it had just been given.
    void Rebind();

    void SetBool(const std::string& name, bool value);
    // The same as by the parameter's name, warnings included.
    void SetBool(AnimatorParameter& parameter, bool value);
    void SetFloat(AnimatorParameter& parameter, float value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // A trigger stays set until a transition that tests it fires; that transition consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Jumps to a state from its start (no transition); false for an unknown state.
    bool Play(const std::string& state);
    // The current state's name; empty without a controller.
    std::string currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float stateTime() const { return m_time; }  // seconds in the current state
    // The time into the current state's pass (AnimatorController::PassTime), seconds.
    float passTime() const;
    // The current state's pose now, also when there is no renderer to pose.
    SpriteRenderer::Pose CurrentPose() const;
    // The current pose of a named part of a rig (see AnimatorController); identity when the
    // state does not move it.
    SpriteRenderer::Pose PartPose(const std::string& part) const;
    float normalizedTime() const;  // passes of the current state (1 = one pass)
    // The current state of the controller; none without a controller.
    const AnimatorController::State* currentState() const;
    // Counts the states entered (restarts too) and the steps of time through them: whatever
    // was read from the animator's pose is still its pose while `poseChanges` stays the same,
    // and the current state is the same while `stateChanges` does.
    std::uint64_t poseChanges() const { return m_poseChanges; }
    std::uint64_t stateChanges() const { return m_stateChanges; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    using Type = AnimatorController::ParameterType;
    int Parameter(const std::string& name, Type type) const;  // -1 (warned once) when absent
    int Parameter(AnimatorParameter& parameter, Type type) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool Ready(const AnimatorController::Transition& transition) const;
    bool TryTransition();
    void Store(int parameter, float value);
    void Fire(const AnimatorController::Transition& transition);
    void EnterState(int state);
    void Apply();
    SpriteRenderer* Target() const;

    std::shared_ptr<const AnimatorController> m_controller;
    // Names the giving of the controller it runs among every animator's: 0 before the first.
    std::uint64_t m_controllerGiven = 0;
    std::vector<float> m_values;  // by parameter index; bools and triggers as 0 or 1
    int m_state = -1;
    float m_time = 0;
    std::uint64_t m_poseChanges = 0;
    std::uint64_t m_stateChanges = 0;
    std::uint64_t m_valueChanges = 0;  // sets of a parameter to another value
    // The state and the parameters as of the last look for a transition that found none.
    struct Look {
        std::uint64_t states = ~std::uint64_t(0), values = 0;
        bool operator==(const Look&) const = default;
    };
    Look m_lookedAt;
    bool m_inFrames = false;                       // the current state swaps sprites
    std::shared_ptr<Sprite> m_spriteBeforeFrames;  // given back when frames end
    mutable std::set<std::string> m_warned;
    // The pass time and the state's own pose as of `poseChanges`: the renderer, the rig and
    // its drawing ask them several times a frame.
    mutable float m_passTime = 0;
    mutable std::uint64_t m_passTimeAt = ~std::uint64_t(0);
    mutable SpriteRenderer::Pose m_pose;
    mutable std::uint64_t m_poseAt = ~std::uint64_t(0);
};

}  // namespace engine
