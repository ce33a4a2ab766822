#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Vector2.h"

class b2Body;
class b2World;

namespace engine {

class PhysicsWorld;

// How a rigid body moves: by gravity, forces and collisions; by its velocity alone; or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: a force in newtons applied over the next fixed step. Impulse: a change of momentum now.
enum class ForceMode2D { Force, Impulse };

// A body the physics world moves; the colliders on its object and below move with it. After
// every fixed step the object's transform takes the body's place; a transform moved from code
// moves the body there before the next step (a teleport that keeps the velocity). The body takes
// part while it is simulated, the component enabled and its object active.
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    // kg, the whole body's, whatever the size of its colliders; above 0.
    float mass() const { return m_mass; }
    void SetMass(float mass);
    // How strongly the world's gravity pulls the body (dynamic bodies only).
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    // Off: the body is out of the simulation: it does not move, collide, touch triggers or get
    // hit by queries, and keeps its velocity for when it is put back.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // World units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Pushes a dynamic body through its centre; does nothing to other bodies or outside the
    // simulation.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to a world position during the next fixed step (a kinematic body sweeps
    // there, touching what lies on the way; a static one jumps).
    void MovePosition(Vector2 position);

    // The body's world position and rotation (degrees) in the physics world now.
    Vector2 position() const;
    float rotation() const;
    // A body at rest long enough sleeps (its velocity is then exactly zero) until touched.
    bool IsAwake() const;
    void WakeUp();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void CreateBody(b2World& world);
    // In the simulation while simulated, enabled and on an active object.
    void ApplyEnabled();
    // Box2D recomputes the mass from the colliders on many changes; the body's own mass wins.
    void ApplyMass();
    void ApplyPending();

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1;
    float m_gravityScale = 1;
    bool m_simulated = true;
    bool m_freezeRotation = false;
    // What was asked for before the body existed.
    Vector2 m_velocity;
    float m_angularVelocity = 0;
    Vector2 m_pendingForce;
    Vector2 m_pendingImpulse;
    std::optional<Vector2> m_moveTarget;
    // The transform as the world last left it, to tell a move from code.
    Vector2 m_syncedPosition;
    float m_syncedRotation = 0;
    // Moved by code to the synced place, which Box2D has not been told yet (PhysicsWorld).
    bool m_poseOwed = false;
};

}  // namespace engine
