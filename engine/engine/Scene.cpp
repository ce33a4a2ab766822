#include "engine/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// A failure inside one component's frame work is logged and the frame goes on, as the engine
// the game was designed on does; only creation (Awake) lets a failure stop a scene's start.
template <class Work>
void Guarded(const char* moment, Work&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + moment + ": " + e.what());
    }
}
}  // namespace

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

GameObject* Scene::CreateGameObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(std::move(object));
    ++m_hierarchyVersion;
    return raw;
}

GameObject* Scene::Instantiate(const Template& tmpl, Vector2 position, GameObject* parent,
                               std::string name) {
    BuildScope build(*this);
    GameObject* root = CreateGameObject(std::move(name), parent);
    root->transform().SetPosition(position);
    if (tmpl) tmpl(*root);
    return root;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->m_destroyed) return;
    object->MarkDestroyed();
    m_destroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_destroyed) return;
    component->m_destroyed = true;
    m_componentDestroyQueue.push_back(component);
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& root : m_roots)
        if (root->name() == name) return root.get();
    return nullptr;
}

void Scene::Register(Component* component, bool afterBuild) {
    ++m_hierarchyVersion;
    if (component->m_interface) ++m_interfaceVersion;
    m_components.push_back(component);
    (afterBuild ? m_afterBuildQueue : m_awakeQueue).push_back(component);
    if (m_buildDepth == 0) AwakeReady();
}

void Scene::EndBuild() {
    if (--m_buildDepth == 0) AwakeReady();
}

// Creates, in creation order, every queued component whose object is active; the others are
// created when their object is activated. An Awake may add more components: they queue too.
// The components added to come after the build wait for the outermost pass, so that they
// come after everything else the build made, also what an Awake adds on the way.
void Scene::AwakeReady() {
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(m_awakeNesting);
    AwakeQueued(m_awakeQueue);
    if (m_awakeNesting == 1) AwakeQueued(m_afterBuildQueue);
}

void Scene::AwakeQueued(std::vector<Component*>& queue) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Component* c = queue[i];
        if (!c->m_awoken && !c->m_destroyed && c->gameObject().activeInHierarchy())
            AwakeComponent(c);
    }
    queue.clear();
}

void Scene::AwakeComponent(Component* component) {
    component->m_awoken = true;
    component->Awake();
}

bool Scene::Runs(const Component* c) {
    return c->m_awoken && c->m_started && c->isActiveAndEnabled();
}

// Starts, in creation order, every component that is ready: created, switched on and on an
// active object. The search walks a snapshot, since a Start may create components (they start
// in the next frame), and is skipped while nothing it depends on has changed.
void Scene::StartPending() {
    const StartSearch now{m_hierarchyVersion, m_activationVersion, m_enabledVersion};
    if (now == m_startSearch) return;
    m_startSearch = now;  // as before the search: what its Starts change is seen next frame
    std::vector<Component*>& snapshot = m_frameSnapshot;
    snapshot = m_components;
    for (Component* c : snapshot)
        if (c->m_awoken && !c->m_started && c->isActiveAndEnabled()) {
            c->m_started = true;
            m_startedSinceLists = true;
            Guarded("Start", [c] { c->Start(); });
        }
}

// Only started components run in a frame, and none starts during one after StartPending:
// lists made after it hold every component the frame may call.
void Scene::RefreshFrameLists() {
    if (m_listsHierarchy == m_hierarchyVersion && m_listsIdle == m_idleFound &&
        !m_startedSinceLists) {
        if (m_listsRoutineHolders != m_routineHoldersFound) BuildRoutineList();
        return;
    }
    m_listsHierarchy = m_hierarchyVersion;
    m_listsIdle = m_idleFound;
    m_startedSinceLists = false;
    m_lists.fixedUpdate.clear();
    m_lists.update.clear();
    m_lists.lateUpdate.clear();
    for (Component* c : m_components) {
        if (!c->m_started) continue;
        if (!(c->m_idle & Component::kFixedUpdate)) m_lists.fixedUpdate.push_back(c);
        if (!(c->m_idle & Component::kUpdate)) m_lists.update.push_back(c);
        if (!(c->m_idle & Component::kLateUpdate)) m_lists.lateUpdate.push_back(c);
    }
    BuildRoutineList();
}

void Scene::BuildRoutineList() {
    m_listsRoutineHolders = m_routineHoldersFound;
    m_lists.routines.clear();
    for (Component* c : m_components)
        if (c->m_started && c->m_hadRoutine) m_lists.routines.push_back(c);
}

template <class Call>
void Scene::RunMoment(const std::vector<Component*>& list, std::uint8_t moment, const char* name,
                      Call call) {
    for (Component* c : list)
        if (!(c->m_idle & moment) && Runs(c)) Guarded(name, [&] { call(*c); });
}

void Scene::RunFixedSteps() {
    m_fixedAccumulator += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    while (m_fixedAccumulator >= Time::fixedDeltaTime) {
        m_fixedAccumulator -= Time::fixedDeltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        RunMoment(m_lists.fixedUpdate, Component::kFixedUpdate, "FixedUpdate",
                  [](Component& c) { c.FixedUpdate(); });
        // By index: a system may be created during the step (a trigger handler's new object).
        for (std::size_t i = 0; i < m_systemOrder.size(); ++i)
            Guarded("FixedStep", [&] { m_systemOrder[i]->FixedStep(*this, Time::fixedDeltaTime); });
    }
    Time::deltaTime = frameDelta;
}

// A component's first routine may be started during the frame; it is ticked in this frame
// when it comes after the component being ticked, as a walk in creation order would.
void Scene::RunRoutines() {
    if (m_listsRoutineHolders != m_routineHoldersFound) BuildRoutineList();
    for (std::size_t i = 0; i < m_lists.routines.size(); ++i) {
        Component* c = m_lists.routines[i];
        if (!c->m_routines.empty() && Runs(c)) Guarded("a routine", [c] { c->TickRoutines(); });
        if (m_listsRoutineHolders == m_routineHoldersFound) continue;
        BuildRoutineList();
        i = std::size_t(std::find(m_lists.routines.begin(), m_lists.routines.end(), c) -
                        m_lists.routines.begin());
    }
}

void Scene::RunFrame() {
    StartPending();
    RefreshFrameLists();
    RunFixedSteps();
    RunMoment(m_lists.update, Component::kUpdate, "Update", [](Component& c) { c.Update(); });
    RunRoutines();
    RunMoment(m_lists.lateUpdate, Component::kLateUpdate, "LateUpdate",
              [](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < m_systemOrder.size(); ++i)
        Guarded("LateFrame", [&] { m_systemOrder[i]->LateFrame(*this); });
    FlushDestroyed();
}

void Scene::DrawingOrder(std::vector<SceneSystem*>& order) const {
    order = m_systemOrder;
    std::stable_sort(order.begin(), order.end(), [](SceneSystem* a, SceneSystem* b) {
        return a->RenderOrder() < b->RenderOrder();
    });
}

// A system made while the frame is drawn draws from the next frame on.
void Scene::Render(Graphics& graphics) {
    std::vector<SceneSystem*> order = std::move(m_drawingOrder);
    DrawingOrder(order);
    for (SceneSystem* s : order)
        s->Render(*this, graphics);
    m_drawingOrder = std::move(order);
}

void Scene::SendApplicationPause(bool paused) {
    std::vector<Component*> snapshot = m_components;
    for (Component* c : snapshot)
        if (c->m_awoken && c->isActiveAndEnabled())
            Guarded("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    std::vector<Component*> snapshot = m_components;
    for (Component* c : snapshot)
        if (c->m_awoken && c->isActiveAndEnabled())
            Guarded("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Scene::Unregister(Component* component) {
    ++m_hierarchyVersion;
    if (component->m_interface) ++m_interfaceVersion;
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it != m_components.end()) m_components.erase(it);
    std::erase(m_awakeQueue, component);
    std::erase(m_afterBuildQueue, component);
}

// OnDestroy for everything below first, then the object itself leaves its parent.
void Scene::DestroyTree(GameObject& object) {
    for (auto& child : object.m_children)
        DestroyTree(*child);
    for (auto& c : object.m_components) {
        c->m_destroyed = true;
        c->StopAllCoroutines();
        if (c->m_awoken) Guarded("OnDestroy", [&c] { c->OnDestroy(); });
        Unregister(c.get());
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy handlers may destroy more: loop until nothing is left to remove.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.m_destroyed) continue;  // goes with its object
            c->StopAllCoroutines();
            if (c->m_awoken) Guarded("OnDestroy", [c] { c->OnDestroy(); });
            Unregister(c);
            std::erase_if(owner.m_components, [c](auto& p) { return p.get() == c; });
            owner.ComponentsChanged();
        }
        std::vector<GameObject*> objects = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        // Only the top of each destroyed tree is removed; its children go with it.
        std::erase_if(objects,
                      [](GameObject* o) { return o->m_parent && o->m_parent->m_destroyed; });
        for (GameObject* o : objects)
            DestroyTree(*o);
        for (GameObject* o : objects) {
            auto& siblings = o->Siblings();
            std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
        }
        ++m_hierarchyVersion;
    }
}

void Scene::Unload() {
    if (m_unloading) return;
    m_unloading = true;
    for (auto& root : m_roots)
        if (!root->m_destroyed) Destroy(root.get());
    FlushDestroyed();
    m_roots.clear();
    ++m_hierarchyVersion;
    m_systems.clear();
    m_systemOrder.clear();
    m_unloading = false;
}

}  // namespace engine
