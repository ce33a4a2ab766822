#pragma once
#include "core/ConstAnimation.h"
#include "engine/AnimatorParameter.h"
#include "engine/Component.h"
#include "engine/TriggerListener.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}
class PetController;

// Walks a pet from one random point of the floor to the next, pausing at each, and sends
// idle pets standing on each other off in new directions.
class MovementController final : public engine::Component, public engine::TriggerListener {
public:
    bool IsMoving = false;                // on the way to a destination
    engine::Vector2 m_MovementDirection;  // the last unit direction of walking

    // A new random destination and a new pause (15 to 120 s) before walking there.
    void SetNewDestinationPoint();
    // Walks to a point at once, without the pause (a pet coming into the room).
    void WalkTo(engine::Vector2 destination);
    // One walking step of the fixed physics step.
    void Move();
    // Drives the walking animation with a direction (each part -1 to 1).
    void SetAnimationState(float x, float y);
    // Another object's trigger area meets this pet's: if it is an idle pet and this one is
    // idle too, the other walks away at once.
    void KeepApart(engine::GameObject& other);

    engine::Vector2 destination() const { return m_DestinationPoint; }
    double nextMoveTimestamp() const { return m_nextMoveTimestamp; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    // A walking pet neither sends others off nor is sent off: it hears no contact while walking.
    unsigned WantedTriggerCalls() const override { return IsMoving ? 0 : kEnter | kStay; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    PetController* m_Pet = nullptr;
    double m_nextMoveTimestamp = 0;  // unix seconds after which the pet may walk
    engine::Vector2 m_DestinationPoint;
    float m_PetSpeed = 1;  // world units per second
    // The walk's direction for the animator, set in every step.
    engine::AnimatorParameter m_moveX{ConstAnimation::moveX}, m_moveY{ConstAnimation::moveY};
};
