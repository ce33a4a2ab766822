/*
 * Moves a pet between destinations and rests it at each one. Every physics step FixedUpdate calls
 * Move, which stays idle until m_nextMoveTimestamp has passed, then steps towards
 * m_DestinationPoint and on arrival draws a new point and pause. IsMoving ties the parts together:
 * Move sets and clears it, SetAnimationState turns the rig only while it is set, and KeepApart
 * acts only when it is clear on both pets.
 */
#include "pets/MovementController.h"

#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/TimeUtils.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "pets/PetController.h"
#include "pets/PetHappines.h"
#include "pets/PetHygiene.h"
#include "pets/PetVisuals.h"
#include "room/FlatComponent.h"

namespace {
engine::Vector2 MoveTowards(engine::Vector2 from, engine::Vector2 to, float maxDistance) {
    const engine::Vector2 delta = to - from;
    const float distance = delta.Magnitude();
    // The last step lands exactly on the target instead of passing it, and a zero distance never
    // reaches the division. From (0, 0) to (3, 4) with 0.5 allowed, the result is (0.3, 0.4).
    if (distance <= maxDistance || distance == 0) return to;
    return from + delta / distance * maxDistance;
}

// Two points closer than this count as one, as the engine's 2D equality has it.
bool Approximately(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
}  // namespace

void MovementController::Awake() {
    m_Pet = GetComponent<PetController>();
    SetNewDestinationPoint();
}

void MovementController::SetNewDestinationPoint() {
    m_DestinationPoint = FlatComponent::getRandomPosition();
    const float pause = engine::Random::Range(float(GameConfigRepo::petSittingDurationMin),
                                              float(GameConfigRepo::petSittingDurationMax));
    m_nextMoveTimestamp = TimeUtils::Now() + double(pause);
}

void MovementController::WalkTo(engine::Vector2 destination) {
    m_DestinationPoint = destination;
    m_nextMoveTimestamp = TimeUtils::Now();
}

void MovementController::FixedUpdate() {
    // The care checks and Move use the pet without testing it, so this test must come first.
    if (!m_Pet || !m_Pet->Data) return;
    // A pet that is being cared for sits out a whole new pause afterwards.
    if (m_Pet->Happines->IsPetting) SetNewDestinationPoint();
    if (m_Pet->Hygiene->IsWashing) SetNewDestinationPoint();
    Move();
}

void MovementController::Move() {
    if (!m_Pet->IsMovementAllowed() || !(TimeUtils::Now() > m_nextMoveTimestamp)) {
        SetAnimationState(0, 0);
        return;
    }
    IsMoving = true;
    const engine::Vector2 current = transform().position();
    const engine::Vector2 next =
        MoveTowards(current, m_DestinationPoint, m_PetSpeed * engine::Time::deltaTime);
    engine::Vector2 direction = m_DestinationPoint - current;
    const float length = direction.Magnitude();
    // Already at the destination there is no direction to normalize: the animator gets zeros and
    // m_MovementDirection keeps its last value.
    if (length > 0) {
        direction = direction / length;
        m_MovementDirection = direction;
    } else {
        direction = {};
    }
    SetAnimationState(direction.x, direction.y);
    if (Approximately(next, m_DestinationPoint)) {
        // The step was computed before the new destination is drawn, so the position set below is
        // still the point just reached.
        IsMoving = false;
        SetNewDestinationPoint();
    }
    transform().SetPosition(next);
}

void MovementController::SetAnimationState(float x, float y) {
    if (!m_Pet) return;
    PetVisuals::SetFloat(m_Pet->PetAnimator, m_moveX, 2 * x);
    PetVisuals::SetFloat(m_Pet->PetAnimator, m_moveY, 2 * y);
    if (IsMoving) PetVisuals::SetFlipX(m_Pet->petRig, x > 0);
}

void MovementController::OnTriggerEnter2D(engine::Collider2D& other) {
    KeepApart(other.gameObject());
}

void MovementController::OnTriggerStay2D(engine::Collider2D& other) {
    KeepApart(other.gameObject());
}

// Runs for every trigger contact of every physics step: the cheap tests first.
void MovementController::KeepApart(engine::GameObject& other) {
    if (IsMoving) return;
    MovementController* otherMove = other.GetComponent<MovementController>();
    // The other walker's pet, found on its object: an object without a pet is ignored.
    if (!otherMove || otherMove == this || !otherMove->m_Pet || otherMove->IsMoving) return;
    otherMove->SetNewDestinationPoint();
    // Replaces the pause just drawn, so it must come after SetNewDestinationPoint.
    otherMove->m_nextMoveTimestamp = TimeUtils::Now();
}
