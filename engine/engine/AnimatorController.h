#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"

namespace engine {

class Sprite;

// An animation state machine asset: parameters, states and the transitions between them.
// Each state plays frames of sprites, a procedural pose (offset, scale, rotation, alpha over
// time, from keyframes), or both. Loaded from JSON (assets/animations/*.json):
//   { "parameters": [{"name": "isSleeping", "type": "bool", "default": false},
//                    {"name": "moveX", "type": "float"}, {"name": "doClean", "type": "trigger"}],
//     "defaultState": "idle",                                   (the first state when absent)
//     "states": [{"name": "idle", "loop": true, "length": 2,    (seconds; default: the last key,
//                 "speed": 1,                                     or frames / fps)
//                 "pose": [{"time": 0, "offset": [0, 0], "scale": [1, 1], "rotation": 0,
//                           "alpha": 1}, ...],                  (missing members: identity)
//                 "frames": ["art/cat", "art/cat-face"], "fps": 8,
//                 "parts": {"tail": [{"time": 0, "rotation": 10}, ...]}}],  (named sub-poses)
//     "transitions": [{"from": "idle" or "any", "to": "sleep",
//                      "conditions": [{"parameter": "isSleeping", "mode": "if"}],
//                      "exitTime": 0.9}] }                      (normalised; optional)
// Condition modes: "if" / "ifNot" (bools; "if" for triggers), "greater" / "less" / "equals" /
// "notEqual" against "threshold" (floats).
class AnimatorController {
public:
    enum class ParameterType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    struct PoseKey {
        float time = 0;  // seconds into the state
        SpriteRenderer::Pose pose;
    };
    struct State {
        std::string name;
        float length = 1;  // seconds of one pass
        float speed = 1;
        bool loop = true;
        std::vector<PoseKey> pose;                    // sorted by time; empty: the identity pose
        std::vector<std::shared_ptr<Sprite>> frames;  // empty: the renderer keeps its sprite
        float fps = 10;
        // Poses of named parts (a rig's legs, tail, head), timed like `pose`; a part the
        // state does not name keeps the identity pose.
        std::map<std::string, std::vector<PoseKey>> parts;
    };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = 0;  // index into parameters()
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;  // a state index, or any state but the target
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        std::optional<float> exitTime;      // normalised time of `from` to reach first
    };

    // Builds a controller from its JSON; nullptr and an error naming it when it is malformed.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data,
                                                        const std::string& name);
    // The controller asset of that name ("animations/pet"), shared by all its users.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name);

    const std::string& name() const { return m_name; }
    const std::vector<Parameter>& parameters() const { return m_parameters; }
    const std::vector<State>& states() const { return m_states; }
    const std::vector<Transition>& transitions() const { return m_transitions; }
    // The indices of the transitions that leave a state (kAnyState: those from any state), in
    // the order the controller lists them, so that an animator asks only those each frame.
    const std::vector<int>& TransitionsFrom(int state) const;
    int defaultState() const { return m_defaultState; }
    int FindState(const std::string& name) const;      // -1 when absent
    int FindParameter(const std::string& name) const;  // -1 when absent

    // The pose of a state at a time into it (seconds; loops or holds its end).
    static SpriteRenderer::Pose SamplePose(const State& state, float time);
    // The pose of one named part of a state at a time into it; the identity when unnamed.
    static SpriteRenderer::Pose SamplePartPose(const State& state, const std::string& part,
                                               float time);
    // The keys of a named part in a state, or none when the state does not move it: a rig
    // finds its parts' keys once per state instead of by name in every frame.
    static const std::vector<PoseKey>* PartKeys(const State& state, const std::string& part);
    // The pose of a part's keys (from PartKeys; none: the identity) at a time into the state.
    static SpriteRenderer::Pose SampleKeys(const State& state, const std::vector<PoseKey>* keys,
                                           float time);
    // The time into one pass of a state (looped or held at its end), and the pose of keys at
    // such a time: what SampleKeys does, for many parts sampled at the same moment.
    static float PassTime(const State& state, float time);
    static SpriteRenderer::Pose SampleKeysAt(const std::vector<PoseKey>& keys, float passTime);
    // The frame of a state at a time into it; nullptr for a state without frames.
    static std::shared_ptr<Sprite> SampleFrame(const State& state, float time);

private:
    void Parse(const nlohmann::json& data);
    void ParseParameters(const nlohmann::json& data);
    void ParseStates(const nlohmann::json& data);
    void ParseTransitions(const nlohmann::json& data);
    Condition ParseCondition(const nlohmann::json& data) const;
    int StateIndex(const std::string& name) const;  // throws for an unknown state

    std::string m_name;
    std::vector<Parameter> m_parameters;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::vector<int> m_fromAny;
    std::vector<std::vector<int>> m_fromState;  // by state index
    std::map<std::string, int> m_stateIndex;
    std::map<std::string, int> m_parameterIndex;
    int m_defaultState = 0;
};

}  // namespace engine
