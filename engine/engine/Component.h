#pragma once
#include <cstdint>
#include <deque>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The scene calls the lifecycle moments:
// Awake when created (after the whole scene or template is built), Start before the first
// frame, Update every frame, FixedUpdate every fixed step (Time::fixedDeltaTime), LateUpdate
// after all other per-frame work, OnApplicationPause / OnApplicationQuit, OnDestroy.
// Inactive objects and disabled components get no frame calls.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    // Starts a routine now; it runs until its first wait and is resumed by the scene.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    bool HasRunningRoutines() const;

    template <class T>
    T* GetComponent() const;

protected:
    // Made by an element, a row or a control of the interface: the scene counts their comings
    // and goings apart from the rest (Scene::interfaceVersion).
    void MarkAsInterface() { m_interface = true; }

    virtual void Awake() {}
    virtual void Start() {}
    // A component without work in a frame moment keeps these: called once, each notes that
    // there is nothing to do, and the scene stops calling it (an override never calls them).
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    void TickRoutines();
    // The frame moments, as bits of `m_idle`.
    enum Moment : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    void NoteIdle(Moment moment);

    GameObject* m_gameObject = nullptr;
    // Whether the object is active in the hierarchy, as of the scene's activation count
    // `m_activeAt`: the frame asks it of every component in every moment, and this spares
    // reading the object.
    const std::uint64_t* m_activations = nullptr;
    mutable std::uint64_t m_activeAt = ~std::uint64_t(0);
    mutable bool m_objectActive = false;
    std::uint8_t m_idle = 0;    // the frame moments found to have no work
    bool m_hadRoutine = false;  // ever started a routine
    bool m_interface = false;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false;
    bool m_tickingRoutines = false;
    bool m_stopRequested = false;
    std::deque<Routine> m_routines;  // a deque: starting one never moves the running one
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
inline Scene& Component::scene() const {
    return m_gameObject->scene();
}
inline bool Component::isActiveAndEnabled() const {
    if (!m_enabled || m_destroyed) return false;
    if (m_activeAt != *m_activations) {
        m_objectActive = m_gameObject->activeInHierarchy();
        m_activeAt = *m_activations;
    }
    return m_objectActive;
}
}  // namespace engine
