#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;

// A scene object: a name, an active flag, a transform, ordered children and components.
// A scene owns its root objects, an object its children and components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Scene& scene() const { return m_scene; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const {
        return m_activeAt == *m_activations ? m_activeInHierarchy : FindActiveInHierarchy();
    }
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroyed; }

    // Hierarchy. Children keep their order; the sibling index is the place among them.
    GameObject* parent() const { return m_parent; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(std::size_t index) const { return m_children.at(index).get(); }
    GameObject* FindChild(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component that is created (Awake) when the open build ends, after every other
    // component the build made: a view that hides its panel when created can then be added
    // before the labels it holds, which look up their texts first. Without an open build it
    // is created at once, like any other.
    template <class T, class... A>
    T* AddComponentAfterBuild(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        Attach(std::move(component), /*afterBuild=*/true);
        return raw;
    }
    // The first component that is a T. Every frame asks the same objects for the same kinds, so
    // each answer is kept until the object's components change.
    template <class T>
    T* GetComponent() const {
        const std::type_info* kind = &typeid(T);
        for (const FoundComponent& f : m_found)
            if (f.kind == kind) return static_cast<T*>(f.component);
        T* found = nullptr;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        m_found.push_back({kind, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Names one state of this object's components: it changes whenever one is added or
    // removed, and no two objects, nor two states of one, ever share a value.
    std::uint64_t componentsVersion() const { return m_componentsVersion; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component, bool afterBuild = false);
    void AwakePending();
    void MarkDestroyed();
    void StopRoutinesInTree();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>())
            found.push_back(t);
        for (const auto& child : m_children)
            child->CollectInChildren(found, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& Siblings();
    void ComponentsChanged() {
        m_found.clear();
        m_componentsVersion = NextComponentsVersion();
    }
    static std::uint64_t NextComponentsVersion();

    // A GetComponent answer: the component found for a kind (null when there is none).
    struct FoundComponent {
        const std::type_info* kind;
        void* component;
    };

    Scene& m_scene;
    std::string m_name;
    Transform m_transform;
    bool m_active = true;
    bool m_destroyed = false;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable std::vector<FoundComponent> m_found;
    std::uint64_t m_componentsVersion = NextComponentsVersion();
    // activeInHierarchy as of the scene's activation count `m_activeAt`: the frame asks every
    // component's object several times, and objects are switched on or off far less often.
    mutable std::uint64_t m_activeAt = ~std::uint64_t(0);
    mutable bool m_activeInHierarchy = false;
    const std::uint64_t* m_activations;  // the scene's activation count
    bool FindActiveInHierarchy() const;
};

}  // namespace engine

#include "engine/Component.h"
