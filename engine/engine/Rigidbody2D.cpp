/*
 * Holds the settings of a rigid body component and passes them to a Box2D body, which does the
 * moving. A setting changed before m_body exists is only stored, and CreateBody hands it over;
 * later it goes to the body at once. Awake joins the scene's PhysicsWorld, and OnDestroy or the
 * destructor leaves it. Angles are degrees on the component and radians in Box2D.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"

namespace engine {

namespace {
constexpr float kRadiansPerDegree = float(std::numbers::pi) / 180.0f;
constexpr float kMinMass = 0.0001f;  // kg; a body needs some mass to be pushed

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (m_world) m_world->Remove(*this);
}

void Rigidbody2D::Awake() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Rigidbody2D::OnDestroy() {
    if (m_world) m_world->Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (!m_body) return;
    m_body->SetType(ToBox2D(type));
    // Box2D's SetType recomputes the mass from the fixtures, so the asked mass must be set again.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // Zero or less becomes kMinMass; Box2D would turn such a mass into 1 kg.
    m_mass = std::max(mass, kMinMass);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    ApplyEnabled();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (!m_body) return;
    m_body->SetFixedRotation(freeze);
    // SetFixedRotation also stops the spin and recomputes the mass, which would lose m_mass.
    ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
    // Once the body exists, m_velocity is only the last value asked for; collisions and gravity
    // change the body's own.
    if (!m_body) return m_velocity;
    b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (m_type == RigidbodyType2D::Static) return;
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() / kRadiansPerDegree : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (m_type == RigidbodyType2D::Static) return;
    // Box2D would still turn a body without inertia that is given a spin.
    m_angularVelocity = m_freezeRotation ? 0 : degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(m_angularVelocity * kRadiansPerDegree);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (m_type != RigidbodyType2D::Dynamic || !m_simulated) return;
    // Calls before the body exists add up: forces (1, 0) and (2, 0) are applied as one (3, 0).
    if (!m_body) {
        (mode == ForceMode2D::Force ? m_pendingForce : m_pendingImpulse) += force;
        return;
    }
    // The body can be out although m_simulated is true: its component is disabled or its object
    // inactive.
    if (!m_body->IsEnabled()) return;
    if (mode == ForceMode2D::Force)
        m_body->ApplyForceToCenter(ToB2(force), true);
    else
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // Only the last target asked for is kept.
    m_moveTarget = position;
}

Vector2 Rigidbody2D::position() const {
    if (!m_body) return transform().position();
    // The body still holds its old place here, so the owed one is the answer.
    if (m_poseOwed) return m_syncedPosition;
    b2Vec2 p = m_body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!m_body) return transform().rotation();
    // As Box2D will hold it: in radians.
    const float radians = m_poseOwed ? m_syncedRotation * kRadiansPerDegree : m_body->GetAngle();
    return radians / kRadiansPerDegree;
}

bool Rigidbody2D::IsAwake() const {
    return m_body && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::CreateBody(b2World& world) {
    b2BodyDef def;
    def.type = ToBox2D(m_type);
    def.position = ToB2(transform().position());
    def.angle = transform().rotation() * kRadiansPerDegree;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    def.enabled = m_simulated && isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.CreateBody(&def);
    // The body starts where the transform is, so the two are in step.
    m_syncedPosition = transform().position();
    m_syncedRotation = transform().rotation();
    // Mass comes before the pending pushes: an impulse of 6 on 2 kg adds a velocity of 3.
    ApplyMass();
    ApplyPending();
}

void Rigidbody2D::ApplyEnabled() {
    if (!m_body) return;
    bool on = m_simulated && isActiveAndEnabled();
    // Returning here also leaves a sleeping body asleep when nothing has changed.
    if (m_body->IsEnabled() == on) return;
    m_body->SetEnabled(on);
    if (on) m_body->SetAwake(true);
}

// Box2D gives a body the mass of its fixtures at density 1; this keeps their centre and their
// share of the turning inertia but sets the mass the game asked for.
void Rigidbody2D::ApplyMass() {
    if (!m_body || m_type != RigidbodyType2D::Dynamic) return;
    // Starts again from the fixtures, since an earlier call replaced their mass data.
    m_body->ResetMassData();
    b2MassData shapes;
    m_body->GetMassData(&shapes);
    float toCentre = b2Dot(shapes.center, shapes.center);
    // Box2D gives inertia about the body's origin. Fixtures of mass 2 centred at (1, 0) with
    // inertia 5 have 3 about their centre; for a wanted mass of 4 that becomes 3 * 2 + 4 * 1 = 10.
    float inertiaAtCentre = shapes.I - shapes.mass * toCentre;
    b2MassData wanted;
    wanted.mass = m_mass;
    wanted.center = shapes.center;
    // Without fixtures or with frozen rotation the inertia is 0, and this test also avoids
    // dividing by a zero mass.
    wanted.I =
        inertiaAtCentre > 0 ? inertiaAtCentre * (m_mass / shapes.mass) + m_mass * toCentre : 0;
    m_body->SetMassData(&wanted);
}

// What the game asked of the body before it existed (set up in the same frame as the object).
void Rigidbody2D::ApplyPending() {
    if (m_type != RigidbodyType2D::Static) {
        // Velocity goes first, because setting it after the impulse would wipe out what the
        // impulse added.
        m_body->SetLinearVelocity(ToB2(m_velocity));
        m_body->SetAngularVelocity(m_angularVelocity * kRadiansPerDegree);
    }
    if (m_pendingForce != Vector2{}) m_body->ApplyForceToCenter(ToB2(m_pendingForce), true);
    if (m_pendingImpulse != Vector2{})
        m_body->ApplyLinearImpulseToCenter(ToB2(m_pendingImpulse), true);
    m_pendingForce = m_pendingImpulse = {};
}

}  // namespace engine
