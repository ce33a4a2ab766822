#include "minigames/runner/RP_ObstaclePassedController.h"

#include "engine/CapsuleCollider2D.h"
#include "engine/GameObject.h"
#include "minigames/runner/RP_GameController.h"
#include "minigames/runner/RP_ObstacleController.h"
#include "minigames/runner/RP_PetController.h"

void RP_ObstaclePassedController::Awake() {
    Collider = GetComponent<engine::CapsuleCollider2D>();
    m_gameController = gameObject().GetComponentInParent<RP_GameController>();
    m_obstacleController = gameObject().GetComponentInParent<RP_ObstacleController>();
}

void RP_ObstaclePassedController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Switched off by a hit on its obstacle in this same step: a hit obstacle never scores.
    if (!Collider || !Collider->enabled()) return;
    if (!other.gameObject().GetComponentInParent<RP_PetController>()) return;
    if (m_gameController) m_gameController->IncreaseScore();
    Collider->SetEnabled(false);
}
