/*
 * Implements the enabled state, idle frame moments and routines of a component. Changes that
 * concern the scene are reported by raising counters on it. Routines are kept in m_routines,
 * advanced by TickRoutines and dropped once done; a stop asked for during that pass is carried out
 * at its end.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_gameObject) ++scene().m_enabledVersion;
}

void Component::Update() {
    NoteIdle(kUpdate);
}
void Component::FixedUpdate() {
    NoteIdle(kFixedUpdate);
}
void Component::LateUpdate() {
    NoteIdle(kLateUpdate);
}

void Component::NoteIdle(Moment moment) {
    m_idle |= moment;
    if (m_gameObject) ++scene().m_idleFound;
}

void Component::StartCoroutine(Routine routine) {
    // A disabled component may still start routines; destruction or an inactive object refuses
    // them. The component must already have its object.
    if (m_destroyed || !m_gameObject->activeInHierarchy()) return;
    if (routine.Done()) return;
    m_routines.push_back(std::move(routine));
    if (!m_hadRoutine) {
        m_hadRoutine = true;
        ++scene().m_routineHoldersFound;
    }
}

void Component::StopAllCoroutines() {
    // A routine may stop its own component's routines; its frame is freed after it yields.
    if (m_tickingRoutines) {
        m_stopRequested = true;
        return;
    }
    m_routines.clear();
}

bool Component::HasRunningRoutines() const {
    for (const Routine& r : m_routines)
        if (!r.Done()) return true;
    return false;
}

void Component::TickRoutines() {
    if (m_routines.empty()) return;
    m_tickingRoutines = true;
    // By index: a routine may start further routines while it runs.
    for (std::size_t i = 0; i < m_routines.size() && !m_stopRequested; ++i) {
        if (!m_routines[i].Done()) m_routines[i].Tick();
    }
    m_tickingRoutines = false;
    if (m_stopRequested) {
        m_stopRequested = false;
        m_routines.clear();
        return;
    }
    // Finished routines go after the loop, so that no index shifts during it.
    std::erase_if(m_routines, [](const Routine& r) { return r.Done(); });
}

}  // namespace engine
