/*
 * Keeps a scene's tree of objects consistent as they are switched, moved, reordered and given
 * components. Whether an object is active depends on its ancestors too, so each object caches the
 * answer together with the scene's activation count, and SetActive and SetParent raise that count
 * to make the cached answers stale. Both compare the state before and after: losing activity stops
 * the coroutines down the subtree, gaining it creates the components still waiting. Attach takes
 * ownership of a new component and then registers it with the scene.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(scene),
      m_name(std::move(name)),
      m_transform(*this),
      m_activations(&scene.m_activationVersion) {}

GameObject::~GameObject() = default;

// One counter serves all objects, which is what keeps the values unique across them.
std::uint64_t GameObject::NextComponentsVersion() {
    static std::uint64_t last = 0;  // the scenes live on the main thread only
    return ++last;
}

// Runs when the cached answer is stale. Asking the parent refreshes the ancestors' caches on the
// way up, so a sibling asked next stops at their common parent.
bool GameObject::FindActiveInHierarchy() const {
    m_activeInHierarchy = m_active && (!m_parent || m_parent->activeInHierarchy());
    m_activeAt = m_scene.m_activationVersion;
    return m_activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (m_active == active) return;
    bool wasActive = activeInHierarchy();
    m_active = active;
    // Raised before activeInHierarchy() is asked again, which would otherwise return the answer
    // cached for wasActive.
    ++m_scene.m_activationVersion;
    if (wasActive && !activeInHierarchy()) StopRoutinesInTree();
    if (!wasActive && activeInHierarchy()) AwakePending();
}

// Components whose object was inactive when they were created are created on activation.
void GameObject::AwakePending() {
    if (!m_active) return;
    // Indexed rather than iterated, so the loop holds if creating a component adds another to this
    // object.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (!m_components[i]->m_awoken && !m_components[i]->m_destroyed)
            m_scene.AwakeComponent(m_components[i].get());
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->AwakePending();
}

// Deactivation ends the routines of everything below, as the game expects of its engine.
void GameObject::StopRoutinesInTree() {
    for (auto& c : m_components)
        c->StopAllCoroutines();
    for (auto& child : m_children)
        child->StopRoutinesInTree();
}

void GameObject::MarkDestroyed() {
    m_destroyed = true;
    for (auto& c : m_components)
        c->m_destroyed = true;
    for (auto& child : m_children)
        child->MarkDestroyed();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return m_parent ? m_parent->m_children : m_scene.m_roots;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        assert(p != this && "an object cannot become its own descendant");
    // Read while the old parent still applies; m_parent changes below.
    Vector2 world = m_transform.position();
    float worldRotation = m_transform.rotation();
    bool wasActive = activeInHierarchy();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& o) { return o.get() == this; });
    assert(it != from.end());
    // The local takes over ownership, so that erasing the list entry does not destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    // Set between the two Siblings() calls: the first gave the list to leave, the second now gives
    // the list to join.
    m_parent = parent;
    Siblings().push_back(std::move(self));
    ++m_scene.m_hierarchyVersion;
    ++m_scene.m_interfaceVersion;
    ++m_scene.m_activationVersion;

    if (worldPositionStays) {
        m_transform.SetPosition(world);
        m_transform.SetRotation(worldRotation);
    }
    if (wasActive && !activeInHierarchy()) StopRoutinesInTree();
    if (!wasActive && activeInHierarchy()) AwakePending();
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->m_name == name) return child.get();
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto& siblings = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int from = GetSiblingIndex();
    // Among four siblings, index 9 becomes 3 and -2 becomes 0. The index is the final place:
    // moving A to 2 in A B C D gives B C A D.
    int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(int(Siblings().size()) - 1);
}

void GameObject::Attach(std::unique_ptr<Component> component, bool afterBuild) {
    component->m_gameObject = this;
    component->m_activations = m_activations;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    // Drops the cached GetComponent answers, nulls included, before Register, so a lookup made
    // while the component is being created can find it.
    ComponentsChanged();
    m_scene.Register(raw, afterBuild);
}

}  // namespace engine
