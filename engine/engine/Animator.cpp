/*
 * Runs the current state of a controller and writes the result to a sprite renderer. Each
 * LateUpdate advances the state's time, looks for one transition to fire and poses the renderer;
 * EnterState, through which every state change goes, also poses at once. The setters store values
 * that the next look at the transitions reads. Counters of pose, state and value changes tell the
 * cached pass time and pose when they are stale, and spare TryTransition from testing unchanged
 * conditions again.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {

using Controller = AnimatorController;

// Keeps the renderer it finds in target, so that Target need not search on every Apply.
void Animator::Awake() {
    if (!target) target = GetComponent<SpriteRenderer>();
    Apply();
}

// Searches on each call while target is unset, since SetController or Play can reach Apply before
// Awake has filled it.
SpriteRenderer* Animator::Target() const {
    return target ? target : GetComponent<SpriteRenderer>();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == m_controller) return;
    // One count for all animators, so each giving of a controller has its own number. An
    // AnimatorParameter resolved on another animator, or under an earlier controller, therefore
    // never matches by accident, as a reused address could.
    static std::uint64_t given = 0;
    m_controller = std::move(controller);
    m_controllerGiven = ++given;
    Rebind();
}

void Animator::Rebind() {
    // Values are reset here without counting a change; EnterState below counts a state change,
    // which is enough to make the next TryTransition test everything again.
    m_values.clear();
    m_warned.clear();
    if (!m_controller) {
        EnterState(-1);
        return;
    }
    // Keeps m_values parallel to parameters(): an index from FindParameter or from a condition is
    // valid in both.
    for (const Controller::Parameter& p : m_controller->parameters())
        m_values.push_back(p.defaultValue);
    EnterState(m_controller->defaultState());
}

// Without a controller every name counts as missing. A name is warned about once until the next
// Rebind, whichever type was asked for.
int Animator::Parameter(const std::string& name, Type type) const {
    int index = m_controller ? m_controller->FindParameter(name) : -1;
    bool fits = index >= 0 && m_controller->parameters()[std::size_t(index)].type == type;
    if (fits) return index;
    if (m_warned.insert(name).second)
        Log::Warning("Animator of " + gameObject().name() + ": parameter '" + name +
                     (index < 0 ? "' does not exist" : "' is of another type"));
    return -1;
}

int Animator::Parameter(AnimatorParameter& parameter, Type type) const {
    // The remembered index is used only for the same giving and the same type. A failed lookup is
    // stored as -1 and so goes by name again each time, which keeps the warnings the same as for
    // the setters by name.
    if (parameter.m_index >= 0 && parameter.m_controller == m_controllerGiven &&
        parameter.m_type == int(type))
        return parameter.m_index;
    const int index = Parameter(parameter.m_name, type);
    parameter.m_controller = m_controllerGiven;
    parameter.m_type = int(type);
    parameter.m_index = index;
    return index;
}

// Only a different value counts as a change, so a game may set the same value every frame without
// causing a new look at all transitions. The index must be a valid one.
void Animator::Store(int parameter, float value) {
    float& stored = m_values[std::size_t(parameter)];
    if (stored != value) ++m_valueChanges;
    stored = value;
}

void Animator::SetBool(AnimatorParameter& parameter, bool value) {
    if (int i = Parameter(parameter, Type::Bool); i >= 0) Store(i, value ? 1.0f : 0.0f);
}

void Animator::SetFloat(AnimatorParameter& parameter, float value) {
    if (int i = Parameter(parameter, Type::Float); i >= 0) Store(i, value);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, Type::Bool); i >= 0) Store(i, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, Type::Bool);
    return i >= 0 && m_values[std::size_t(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, Type::Float); i >= 0) Store(i, value);
}

float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, Type::Float);
    return i >= 0 ? m_values[std::size_t(i)] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, Type::Trigger); i >= 0) Store(i, 1);
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, Type::Trigger); i >= 0) Store(i, 0);
}

bool Animator::GetTrigger(const std::string& name) const {
    int i = Parameter(name, Type::Trigger);
    return i >= 0 && m_values[std::size_t(i)] != 0;
}

// Entering the state that already runs restarts it. Parameters and set triggers keep their values,
// and the warning is repeated on every failed call.
bool Animator::Play(const std::string& state) {
    int index = m_controller ? m_controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator of " + gameObject().name() + ": no state '" + state + "'");
        return false;
    }
    EnterState(index);
    return true;
}

std::string Animator::currentStateName() const {
    return m_controller && m_state >= 0 ? m_controller->states()[std::size_t(m_state)].name : "";
}

float Animator::passTime() const {
    if (!m_controller || m_state < 0) return 0;
    // Valid because m_time never changes without a step of m_poseChanges; the initial all-ones
    // mark makes the first call compute.
    if (m_passTimeAt != m_poseChanges) {
        m_passTime = Controller::PassTime(m_controller->states()[std::size_t(m_state)], m_time);
        m_passTimeAt = m_poseChanges;
    }
    return m_passTime;
}

SpriteRenderer::Pose Animator::CurrentPose() const {
    if (!m_controller || m_state < 0) return {};
    if (m_poseAt != m_poseChanges) {
        m_pose =
            Controller::SampleKeysAt(m_controller->states()[std::size_t(m_state)].pose, passTime());
        m_poseAt = m_poseChanges;
    }
    return m_pose;
}

SpriteRenderer::Pose Animator::PartPose(const std::string& part) const {
    if (!m_controller || m_state < 0) return {};
    return Controller::SamplePartPose(m_controller->states()[std::size_t(m_state)], part, m_time);
}

const AnimatorController::State* Animator::currentState() const {
    return m_controller && m_state >= 0 ? &m_controller->states()[std::size_t(m_state)] : nullptr;
}

// Not wrapped for looping states: 5 seconds into a state of length 2 give 2.5. ParseState keeps
// the length above zero, so the division holds.
float Animator::normalizedTime() const {
    if (!m_controller || m_state < 0) return 0;
    return m_time / m_controller->states()[std::size_t(m_state)].length;
}

void Animator::LateUpdate() {
    if (!m_controller || m_state < 0) return;
    const float step = Time::deltaTime * speed * m_controller->states()[std::size_t(m_state)].speed;
    // A zero step, as when speed is 0, leaves the cached pose valid, but transitions are still
    // looked at below.
    if (step != 0) {
        m_time += step;
        ++m_poseChanges;
    }
    TryTransition();
    // After a transition, m_time is 0 and this poses the new state's start, not the old state's
    // end.
    Apply();
}

bool Animator::Holds(const Controller::Condition& c) const {
    float v = m_values[std::size_t(c.parameter)];
    switch (c.mode) {
        case Controller::ConditionMode::If:
            return v != 0;
        case Controller::ConditionMode::IfNot:
            return v == 0;
        case Controller::ConditionMode::Greater:
            return v > c.threshold;
        case Controller::ConditionMode::Less:
            return v < c.threshold;
        case Controller::ConditionMode::Equals:
            return v == c.threshold;
        case Controller::ConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// The exit time and all conditions must hold together. An exit time of 0.9 in a state of length 2
// is reached at 1.8 seconds and stays reached in later loops.
bool Animator::Ready(const Controller::Transition& t) const {
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (const Controller::Condition& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

// One transition per frame at most: those from any state first, then the current state's,
// each in the order the controller lists them. While neither the state nor a parameter has
// changed since the last look found none, only those waiting for an exit time can fire.
bool Animator::TryTransition() {
    const bool anyChange = m_lookedAt != Look{m_stateChanges, m_valueChanges};
    auto ready = [&](const Controller::Transition& t) {
        return (anyChange || t.exitTime) && Ready(t);
    };
    const std::vector<Controller::Transition>& all = m_controller->transitions();
    // An any-state transition into the current state is passed over; otherwise it would restart
    // that state on every frame its conditions hold. A transition listed from the state itself may
    // lead back to it.
    for (int i : m_controller->TransitionsFrom(Controller::kAnyState))
        if (all[std::size_t(i)].to != m_state && ready(all[std::size_t(i)])) {
            Fire(all[std::size_t(i)]);
            return true;
        }
    for (int i : m_controller->TransitionsFrom(m_state))
        if (ready(all[std::size_t(i)])) {
            Fire(all[std::size_t(i)]);
            return true;
        }
    // Recorded only when nothing fired. After a firing the state count has moved on, so the next
    // frame tests every transition of the new state.
    m_lookedAt = {m_stateChanges, m_valueChanges};
    return false;
}

// Consumes just the triggers this transition tests; other set triggers wait for their own. The
// values are cleared without Store, as EnterState already counts a change.
void Animator::Fire(const Controller::Transition& t) {
    for (const Controller::Condition& c : t.conditions)
        if (m_controller->parameters()[std::size_t(c.parameter)].type == Type::Trigger)
            m_values[std::size_t(c.parameter)] = 0;
    EnterState(t.to);
}

// State -1 means none. Both counters move even when the same state is entered again, because its
// time starts over; they must move before Apply, or it would use the old cached pose.
void Animator::EnterState(int state) {
    m_state = state;
    m_time = 0;
    ++m_poseChanges;
    ++m_stateChanges;
    Apply();
}

// Poses the renderer; frame states lend it their sprites and give its own back afterwards.
void Animator::Apply() {
    SpriteRenderer* renderer = Target();
    if (!renderer) return;
    const Controller::State* state =
        m_controller && m_state >= 0 ? &m_controller->states()[std::size_t(m_state)] : nullptr;
    renderer->pose = CurrentPose();
    bool frames = state && !state->frames.empty();
    // Saved only on the way into frames: going from one frame state to another must not take an
    // animation frame for the renderer's own sprite.
    if (frames && !m_inFrames) m_spriteBeforeFrames = renderer->sprite;
    if (!frames && m_inFrames) renderer->sprite = m_spriteBeforeFrames;
    if (frames) renderer->sprite = Controller::SampleFrame(*state, m_time);
    m_inFrames = frames;
}

}  // namespace engine
