/*
 * Turns the JSON of an animation state machine into an immutable set of parameters, states and
 * transitions, and samples poses and frames from its states. FromJson drives the parsing, in which
 * names become indices and any error is thrown, so a controller is either complete or not returned
 * at all. The sampling functions are static and hold no playback state: the caller passes the
 * time, PassTime folds it into one pass of the state, and SampleTrack or SampleFrame picks the
 * result.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/ResourceAsset.h"
#include "engine/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// The exception ends the whole parse and is caught in FromJson, which logs its text. Errors thrown
// by the JSON library take the same way out.
[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Only an absent member gives the fallback; one of the wrong shape fails the asset.
Vector2 ReadVector(const json& data, const char* member, Vector2 fallback) {
    auto it = data.find(member);
    if (it == data.end()) return fallback;
    if (!it->is_array() || it->size() != 2) Fail(std::string("'") + member + "' is not [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

AnimatorController::ParameterType ParseType(const std::string& type) {
    if (type == "float") return AnimatorController::ParameterType::Float;
    if (type == "bool") return AnimatorController::ParameterType::Bool;
    if (type == "trigger") return AnimatorController::ParameterType::Trigger;
    Fail("unknown parameter type '" + type + "'");
}

AnimatorController::ConditionMode ParseMode(const std::string& mode) {
    using M = AnimatorController::ConditionMode;
    static const std::map<std::string, M> modes = {
        {"if", M::If},     {"ifNot", M::IfNot},   {"greater", M::Greater},
        {"less", M::Less}, {"equals", M::Equals}, {"notEqual", M::NotEqual}};
    auto it = modes.find(mode);
    if (it == modes.end()) Fail("unknown condition mode '" + mode + "'");
    return it->second;
}

// Missing members mean identity, not the value of the key before. After a key with offset [4, 0],
// a key that gives only a rotation moves the offset back to [0, 0].
AnimatorController::PoseKey ParseKey(const json& data) {
    AnimatorController::PoseKey key;
    key.time = data.value("time", 0.0f);
    key.pose.offset = ReadVector(data, "offset", {0, 0});
    key.pose.scale = ReadVector(data, "scale", {1, 1});
    key.pose.rotation = data.value("rotation", 0.0f);
    key.pose.alpha = data.value("alpha", 1.0f);
    return key;
}

std::vector<AnimatorController::PoseKey> ParseKeys(const json& data) {
    std::vector<AnimatorController::PoseKey> keys;
    for (const json& key : data)
        keys.push_back(ParseKey(key));
    // SampleTrack needs the keys in order of time. The stable sort keeps keys of equal time as
    // listed, so two keys at 1 make a jump: the first holds at 1, the second is where the next
    // stretch begins.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

std::vector<std::shared_ptr<Sprite>> LoadFrames(const json& data) {
    std::vector<std::shared_ptr<Sprite>> frames;
    // A missing picture is reported by Resources and left out; the state still runs.
    for (const json& name : data)
        if (auto sprite = Resources::LoadSprite(name.get<std::string>())) frames.push_back(sprite);
    return frames;
}

AnimatorController::State ParseState(const json& data) {
    AnimatorController::State state;
    state.name = data.at("name").get<std::string>();
    state.loop = data.value("loop", true);
    state.speed = data.value("speed", 1.0f);
    state.fps = data.value("fps", 10.0f);
    // The frame count is divided by fps below, so zero must not get through.
    if (state.fps <= 0) Fail("state '" + state.name + "' has no positive fps");
    if (auto it = data.find("pose"); it != data.end()) state.pose = ParseKeys(*it);
    if (auto it = data.find("parts"); it != data.end()) {
        if (!it->is_object()) Fail("'parts' of state '" + state.name + "' is not an object");
        for (const auto& [part, keys] : it->items())
            state.parts[part] = ParseKeys(keys);
    }
    if (auto it = data.find("frames"); it != data.end()) state.frames = LoadFrames(*it);
    // Frames decide before pose keys, and parts are not considered: 8 loaded frames at 4 fps last
    // 2 seconds, a pose whose last key is at 1.5 lasts 1.5, and a state with neither lasts 1.
    float natural = !state.frames.empty() ? float(state.frames.size()) / state.fps
                    : !state.pose.empty() ? state.pose.back().time
                                          : 1.0f;
    state.length = data.value("length", natural);
    // A pose with a single key at time 0 has a natural length of 0. The length must be positive,
    // since PassTime and Animator::normalizedTime divide by it.
    if (state.length <= 0) state.length = 1;
    return state;
}

// Rotation is blended as a plain number and does not seek the shorter way round: halfway from 350
// to 10 is 180.
SpriteRenderer::Pose Lerp(const SpriteRenderer::Pose& a, const SpriteRenderer::Pose& b, float t) {
    return {Vector2::Lerp(a.offset, b.offset, t), Vector2::Lerp(a.scale, b.scale, t),
            a.rotation + (b.rotation - a.rotation) * t, a.alpha + (b.alpha - a.alpha) * t};
}

}  // namespace

// Time into one pass of the state: wrapped when it loops, held at its end when it does not.
float AnimatorController::PassTime(const State& state, float time) {
    if (!state.loop) return std::clamp(time, 0.0f, state.length);
    // fmod keeps the sign of the time, so negative time is shifted up by one pass. With length 2,
    // a time of 5 gives 1, a time of -0.5 gives 1.5, and exactly 2 gives 0 again.
    float t = std::fmod(time, state.length);
    return t < 0 ? t + state.length : t;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& data,
                                                                 const std::string& name) {
    auto controller = std::make_shared<AnimatorController>();
    controller->m_name = name;
    try {
        controller->Parse(data);
    } catch (const std::exception& e) {
        Log::Error("Unreadable asset: " + name + " (" + e.what() + ")");
        // The partly filled controller is dropped here, so callers never see one.
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name) {
    return LoadContent<AnimatorController>(name);
}

// The order matters: conditions look up parameters, and transitions look up states, so both must
// be complete before ParseTransitions.
void AnimatorController::Parse(const json& data) {
    if (!data.is_object()) Fail("not a JSON object");
    ParseParameters(data);
    ParseStates(data);
    ParseTransitions(data);
}

void AnimatorController::ParseParameters(const json& data) {
    auto it = data.find("parameters");
    if (it == data.end()) return;
    for (const json& p : *it) {
        Parameter parameter;
        parameter.name = p.at("name").get<std::string>();
        parameter.type = ParseType(p.value("type", std::string("float")));
        // Values are stored as floats whatever the type: true becomes 1, and a number is taken as
        // it is.
        if (auto d = p.find("default"); d != p.end())
            parameter.defaultValue =
                d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : d->get<float>();
        // A name must lead to one index only, because conditions and the animator refer to
        // parameters by index.
        if (m_parameterIndex.count(parameter.name))
            Fail("parameter '" + parameter.name + "' twice");
        m_parameterIndex[parameter.name] = int(m_parameters.size());
        m_parameters.push_back(std::move(parameter));
    }
}

void AnimatorController::ParseStates(const json& data) {
    for (const json& s : data.at("states")) {
        State state = ParseState(s);
        if (m_stateIndex.count(state.name)) Fail("state '" + state.name + "' twice");
        m_stateIndex[state.name] = int(m_states.size());
        m_states.push_back(std::move(state));
    }
    if (m_states.empty()) Fail("no states");
    // Read after all states, so that it may name any of them; when absent, index 0 stays.
    if (auto it = data.find("defaultState"); it != data.end())
        m_defaultState = StateIndex(it->get<std::string>());
}

void AnimatorController::ParseTransitions(const json& data) {
    auto it = data.find("transitions");
    if (it == data.end()) return;
    for (const json& t : *it) {
        Transition transition;
        std::string from = t.value("from", std::string("any"));
        // The word "any" is reserved here: it means every state, even if a state bears that name.
        transition.from = from == "any" ? kAnyState : StateIndex(from);
        transition.to = StateIndex(t.at("to").get<std::string>());
        if (auto c = t.find("conditions"); c != t.end())
            for (const json& condition : *c)
                transition.conditions.push_back(ParseCondition(condition));
        if (auto e = t.find("exitTime"); e != t.end()) transition.exitTime = e->get<float>();
        // Without conditions a transition waits for the end of its state, or it would fire
        // on every frame.
        if (transition.conditions.empty() && !transition.exitTime) transition.exitTime = 1.0f;
        m_transitions.push_back(std::move(transition));
    }
    // One list per state, empty ones included. Indices are added in rising order, which keeps the
    // listed order that decides between transitions ready at the same time.
    m_fromState.resize(m_states.size());
    for (std::size_t i = 0; i < m_transitions.size(); ++i) {
        const int from = m_transitions[i].from;
        (from == kAnyState ? m_fromAny : m_fromState[std::size_t(from)]).push_back(int(i));
    }
}

// The bounds check also serves a controller without a "transitions" member, whose per-state lists
// were never sized. The static empty list gives the returned reference something lasting to refer
// to.
const std::vector<int>& AnimatorController::TransitionsFrom(int state) const {
    static const std::vector<int> kNone;
    if (state == kAnyState) return m_fromAny;
    return state >= 0 && std::size_t(state) < m_fromState.size() ? m_fromState[std::size_t(state)]
                                                                 : kNone;
}

AnimatorController::Condition AnimatorController::ParseCondition(const json& data) const {
    Condition condition;
    std::string parameter = data.at("parameter").get<std::string>();
    condition.parameter = FindParameter(parameter);
    if (condition.parameter < 0) Fail("unknown parameter '" + parameter + "'");
    condition.mode = ParseMode(data.value("mode", std::string("if")));
    condition.threshold = data.value("threshold", 0.0f);
    ParameterType type = m_parameters[condition.parameter].type;
    bool boolMode = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
    // Equal sides mean a mismatch: a float with "if" gives true on both, a bool with "greater"
    // false on both. As the mode defaults to "if", a condition on a float has to name its mode.
    if ((type == ParameterType::Float) == boolMode)
        Fail("condition on '" + parameter + "' does not fit its type");
    // A trigger is thus always set when a transition testing it fires, and Animator::Fire can
    // consume it.
    if (type == ParameterType::Trigger && condition.mode != ConditionMode::If)
        Fail("trigger '" + parameter + "' can only be tested with 'if'");
    return condition;
}

// For parsing, where an unknown name must fail the asset; FindState returns -1 instead, for
// callers that can go on.
int AnimatorController::StateIndex(const std::string& name) const {
    int index = FindState(name);
    if (index < 0) Fail("unknown state '" + name + "'");
    return index;
}

int AnimatorController::FindState(const std::string& name) const {
    auto it = m_stateIndex.find(name);
    return it == m_stateIndex.end() ? -1 : it->second;
}

// Asked for by name in every frame of every pet, and a controller has a handful of parameters:
// a walk over them, lengths first, is quicker than the tree.
int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        const std::string& candidate = m_parameters[i].name;
        if (candidate.size() == name.size() && candidate == name) return int(i);
    }
    return -1;
}

namespace {
// Needs keys sorted by time. Before the first key and after the last the pose is held, and nothing
// blends the last key into the first, so a loop is smooth only if the two match.
SpriteRenderer::Pose SampleTrack(const std::vector<AnimatorController::PoseKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().pose;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimatorController::PoseKey& a = keys[i - 1];
        const AnimatorController::PoseKey& b = keys[i];
        // The first key not before t ends the stretch to blend: between keys at 0 and 2, t = 0.5
        // gives a quarter of the way. The comparison of times prevents a division by a zero span.
        if (t <= b.time)
            return b.time > a.time ? Lerp(a.pose, b.pose, (t - a.time) / (b.time - a.time))
                                   : b.pose;
    }
    return keys.back().pose;
}
}  // namespace

SpriteRenderer::Pose AnimatorController::SamplePose(const State& state, float time) {
    return SampleTrack(state.pose, PassTime(state, time));
}

SpriteRenderer::Pose AnimatorController::SamplePartPose(const State& state, const std::string& part,
                                                        float time) {
    return SampleKeys(state, PartKeys(state, part), time);
}

// The result points into the state's own map, so it must not be used after the state is gone.
const std::vector<AnimatorController::PoseKey>* AnimatorController::PartKeys(
    const State& state, const std::string& part) {
    auto it = state.parts.find(part);
    return it == state.parts.end() ? nullptr : &it->second;
}

SpriteRenderer::Pose AnimatorController::SampleKeys(const State& state,
                                                    const std::vector<PoseKey>* keys, float time) {
    if (!keys) return {};
    return SampleTrack(*keys, PassTime(state, time));
}

// Expects a time already folded by PassTime; a raw one beyond the last key would hold that key
// instead of looping.
SpriteRenderer::Pose AnimatorController::SampleKeysAt(const std::vector<PoseKey>& keys,
                                                      float passTime) {
    return SampleTrack(keys, passTime);
}

std::shared_ptr<Sprite> AnimatorController::SampleFrame(const State& state, float time) {
    if (state.frames.empty()) return nullptr;
    int count = int(state.frames.size());
    int frame = int(std::floor(PassTime(state, time) * state.fps));
    // If the length outlasts the frames, a looping state repeats them within the pass and another
    // holds the last. With 4 frames at 8 fps and length 1, 0.75 seconds give index 6, which
    // becomes 2 when looping and 3 when not.
    frame = state.loop ? frame % count : std::min(frame, count - 1);
    return state.frames[std::size_t(std::max(frame, 0))];
}

}  // namespace engine
