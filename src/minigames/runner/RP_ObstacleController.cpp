/*
 * Moves an obstacle with the world's speed and turns the pet's touch into a lost life. The
 * obstacle and its passed trigger share one outcome: whichever the pet meets first switches off a
 * collider, so a hit obstacle gives no point. On its way out the obstacle tells the game
 * controller to forget it.
 */
#include "minigames/runner/RP_ObstacleController.h"

#include "engine/CapsuleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "minigames/runner/RP_GameController.h"
#include "minigames/runner/RP_ObstaclePassedController.h"
#include "minigames/runner/RP_PetController.h"

void RP_ObstacleController::Awake() {
    Collider = GetComponent<engine::CapsuleCollider2D>();
    m_gameController = gameObject().GetComponentInParent<RP_GameController>();
    m_passed = gameObject().GetComponentInChildren<RP_ObstaclePassedController>(true);
    ShowRandomImage();
}

void RP_ObstacleController::ShowRandomImage() {
    auto* picture = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!picture) return;
    if (!images.empty())
        picture->sprite = images[std::size_t(engine::Random::Range(0, int(images.size())))];
    if (isRandomFlipX) picture->flipX = engine::Random::Range(0, 2) == 1;
}

void RP_ObstacleController::Update() {
    const float speed = m_gameController ? m_gameController->Speed : 0;
    engine::Vector2 p = transform().position();
    // The multiplier is negative, so the obstacle moves left: speed 2 with -5 gives 10 units a
    // second, or 0.2 in a frame of 0.02 s.
    p.x += speed * moveSpeedMultiplier * engine::Time::deltaTime;
    transform().SetPosition(p);
    if (p.x < leftWayPointX) scene().Destroy(&gameObject());
}

void RP_ObstacleController::OnDestroy() {
    // The controller keeps a plain pointer to the newest obstacle, which would otherwise outlive
    // it.
    if (m_gameController) m_gameController->ForgetObstacle(this);
}

void RP_ObstacleController::OnTriggerEnter2D(engine::Collider2D& other) {
    // A contact found in the same step as the pass, after the pass switched this trigger off,
    // still arrives: it no longer counts.
    if (!Collider || !Collider->enabled()) return;
    if (!other.gameObject().GetComponentInParent<RP_PetController>()) return;
    // Switched off before the hit is reported, so one obstacle costs one life at most.
    Collider->SetEnabled(false);
    if (m_gameController) m_gameController->DoHit();
    if (m_passed && m_passed->Collider) m_passed->Collider->SetEnabled(false);
}
