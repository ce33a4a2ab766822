#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneSystem.h"

namespace engine {

struct Graphics;

// Builds an object tree into a freshly made root object: the engine's templates ("prefabs").
using Template = std::function<void(GameObject& root)>;

// One loaded scene: its objects, its components' frame, its engine systems.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }

    // Creates an empty object at the end of the parent's children (or of the roots).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Builds a template under a parent at a world position; its components are created
    // together once the whole tree exists.
    GameObject* Instantiate(const Template& tmpl, Vector2 position = {},
                            GameObject* parent = nullptr, std::string name = "");
    // Marks an object (and its children) or a component for removal at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // Changes whenever an object is created, removed or moved to another parent, or a
    // component is added or removed: a cache of what the hierarchy holds (a collider's
    // listeners, the interface's branches) is good while this is what it was built at.
    std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    // The same for the interface alone: changes whenever an element, row or control comes or
    // goes or an object moves to another parent, and stays while the room's objects come and go.
    std::uint64_t interfaceVersion() const { return m_interfaceVersion; }
    GameObject* Find(const std::string& name) const;  // a root object by name
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->m_destroyed && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->m_destroyed && (includeInactive || c->gameObject().activeInHierarchy()))
                found.push_back(t);
        return found;
    }

    // The scene's engine service of type T, created the first time it is asked for.
    template <class T>
    T& System() {
        auto it = m_systems.find(typeid(T));
        if (it == m_systems.end()) {
            auto system = std::make_unique<T>();
            T& ref = *system;
            m_systemOrder.push_back(system.get());
            m_systems.emplace(typeid(T), std::move(system));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() const {
        auto it = m_systems.find(typeid(T));
        return it == m_systems.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Creation of components waits while a build is open, so that every component of a scene
    // or template exists before the first of them is created.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();

    // One frame of game time (Time is already advanced): starts, fixed steps, Update,
    // routines, LateUpdate, then the end-of-frame removals.
    void RunFrame();
    void Render(Graphics& graphics);
    // The scene's systems in the order they draw (ascending RenderOrder, equal orders as
    // created), into `order`.
    void DrawingOrder(std::vector<SceneSystem*>& order) const;
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Destroys every object, calling OnDestroy (the scene is being replaced).
    void Unload();

private:
    friend class Component;
    friend class GameObject;
    void Register(Component* component, bool afterBuild);
    void AwakeReady();
    void AwakeQueued(std::vector<Component*>& queue);
    void AwakeComponent(Component* component);
    void StartPending();
    void RefreshFrameLists();
    void BuildRoutineList();
    void RunFixedSteps();
    void RunRoutines();
    template <class Call>
    void RunMoment(const std::vector<Component*>& list, std::uint8_t moment, const char* name,
                   Call call);
    void FlushDestroyed();
    void DestroyTree(GameObject& object);
    void Unregister(Component* component);
    static bool Runs(const Component* c);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components;     // every live component, in creation order
    std::vector<Component*> m_frameSnapshot;  // kept between frames: a frame allocates nothing
    // The started components that each frame moment calls, in creation order: most of a
    // scene's components (hidden views, labels, pictures) have no work in a frame, and the
    // frame visits only those that do. Built again when components come, go or start, or
    // when one turns out to have nothing to do in a moment (Component::Update and the rest).
    struct FrameLists {
        std::vector<Component*> fixedUpdate, update, routines, lateUpdate;
    };
    FrameLists m_lists;
    std::uint64_t m_listsHierarchy = ~std::uint64_t(0);
    std::uint64_t m_listsIdle = ~std::uint64_t(0);
    std::uint64_t m_listsRoutineHolders = ~std::uint64_t(0);
    bool m_startedSinceLists = false;
    std::uint64_t m_idleFound = 0;            // frame moments found without work
    std::uint64_t m_routineHoldersFound = 0;  // components that started their first routine
    std::uint64_t m_enabledVersion = 0;       // changes whenever a component is switched
    // What the last search for components to start saw: none can have become ready since
    // while the hierarchy, the activation and the switches are what they were.
    struct StartSearch {
        std::uint64_t hierarchy = ~std::uint64_t(0), activation = 0, enabled = 0;
        bool operator==(const StartSearch&) const = default;
    };
    StartSearch m_startSearch;
    std::vector<Component*> m_awakeQueue;
    std::vector<Component*> m_afterBuildQueue;  // see GameObject::AddComponentAfterBuild
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> m_systems;
    std::vector<SceneSystem*> m_systemOrder;
    std::vector<SceneSystem*> m_drawingOrder;  // Render's, reused
    std::uint64_t m_hierarchyVersion = 0;
    std::uint64_t m_interfaceVersion = 0;
    std::uint64_t m_activationVersion = 0;  // changes whenever an object is switched or moved
    int m_buildDepth = 0;
    int m_awakeNesting = 0;  // AwakeReady calls under way (an Awake may add components)
    double m_fixedAccumulator = 0;
    bool m_unloading = false;
};

// Keeps a build open for a scope: see Scene::BeginBuild.
class BuildScope {
public:
    explicit BuildScope(Scene& scene) : m_scene(scene) { m_scene.BeginBuild(); }
    // May throw: creating the components can fail on bad content, which ends the game's start.
    ~BuildScope() noexcept(false) { m_scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& m_scene;
};

}  // namespace engine
