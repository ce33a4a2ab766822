#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/RaycastHit2D.h"
#include "engine/SceneSystem.h"
#include "engine/Vector2.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2Transform;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class TriggerListener;

// The scene's 2D physics on Box2D: the bodies of its Rigidbody2Ds and the static bodies of its
// other colliders. Every fixed step it brings Box2D up to date with the scene (objects moved,
// colliders switched on or off or reshaped), steps the simulation by the fixed step, moves the
// transforms of the bodies that moved and then calls the trigger contacts (TriggerListener).
// Queries see the scene as it is at the moment they are asked.
//
// Top-most collider (what the player sees under the pointer): the one whose object has the
// highest draw order (Physics2D::SetDrawOrderQuery); among equals, the one created last.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr Vector2 kDefaultGravity{0, -9.81f};  // world units per second squared
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    void FixedStep(Scene& scene, float dt) override;
    // Brings Box2D up to date with the scene now (the steps and queries do it themselves).
    void SyncTransforms();

    // The top-most collider containing a world point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point);
    // Every collider containing a world point, the top-most first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The camera's ray through a world point: the top-most collider there, the point itself.
    RaycastHit2D GetRayIntersection(Vector2 point);
    // The first collider along a ray in the plane; a ray that starts inside colliders hits the
    // top-most of them at its origin.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kUnlimited);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct ColliderEntry;
    struct Built;
    struct Outline;
    // In the order a step tells them.
    enum class ContactEvent { Exit, Enter, Stay };
    struct PendingEvent;
    struct Receiver;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    bool ColliderContains(const Collider2D& collider, Vector2 point);
    Rigidbody2D* AttachedBody(const Collider2D& collider) const;
    void RefreshHierarchy(ColliderEntry& entry) const;

    void SyncBodies(bool deferring);
    void SyncBody(Rigidbody2D& body, bool deferring);
    bool CanOwePose(const Rigidbody2D& body) const;
    b2Transform PoseOf(const b2Body& body) const;
    void SyncCollider(ColliderEntry& entry);
    void PlaceOwnBody(ColliderEntry& entry, const Transform& transform);
    void Rebuild(ColliderEntry& entry, const Built& wanted);
    void DestroyFixtures(ColliderEntry& entry);
    void DropShapes(ColliderEntry& entry);
    void Teleport(b2Body& body, Vector2 position, float degrees);

    void StartMoves(float dt);
    void EndMoves();
    void WriteBack();
    void TakeOutlines();
    static void TakeShapes(const ColliderEntry& entry, Outline& outline);
    void SortAlongX(std::vector<ColliderEntry*>& entries, long step) const;
    unsigned WantedCalls(ColliderEntry& entry);
    template <class F>
    void ForEachNear(const std::vector<ColliderEntry*>& byX, const ColliderEntry& self, long step,
                     F onEntry) const;
    static bool Touching(const ColliderEntry& x, const ColliderEntry& y, long step);
    void FindEventsOf(ColliderEntry& self, unsigned wanted);
    void QueueEvent(ContactEvent event, ColliderEntry& x, ColliderEntry& y);
    void UpdateContacts();
    void Deliver(ContactEvent event, ColliderEntry& self, const PendingEvent& pending);
    bool RemovedWhileDelivering(const Collider2D* collider) const;

    std::vector<ColliderEntry*> EntriesAt(Vector2 point) const;
    void SortTopMostFirst(std::vector<ColliderEntry*>& entries) const;
    ColliderEntry* FindEntry(const Collider2D& collider) const;
    static ColliderEntry* EntryOf(const b2Fixture* fixture);
    bool IsAbove(const b2Fixture* a, const b2Fixture* b) const;

    std::unique_ptr<b2World> m_world;
    std::vector<Rigidbody2D*> m_bodies;                       // in the order they were added
    std::vector<std::unique_ptr<ColliderEntry>> m_colliders;  // in the order they were added
    std::vector<Rigidbody2D*> m_moving;                       // MovePosition in this step
    std::vector<const Collider2D*> m_removedWhileDelivering;
    // The colliders that took part in the last two steps, by the left edge of their outline
    // (indexed by the step's parity), and the widest of them.
    std::vector<ColliderEntry*> m_byX[2];
    float m_widest[2] = {0, 0};
    long m_step = 0;  // trigger steps taken
    // Working lists of the step, kept so that a step in a settled room allocates nothing.
    std::vector<PendingEvent> m_events;
    std::vector<Receiver> m_deliveringTo;
    std::unique_ptr<Built> m_wanted;
    std::uint64_t m_bodiesVersion = 0;
    std::uint64_t m_fixturesMade = 0;  // every making or taking away of a collider's fixtures  //
                                       // changes when a rigid body joins or leaves the world
    bool m_owingPoses = false;  // this step leaves still kinematic bodies where Box2D has them
    long m_nextSequence = 0;
    bool m_delivering = false;
};

}  // namespace engine
