#pragma once
#include "engine/Component.h"
#include "engine/TriggerListener.h"

namespace engine {
class CapsuleCollider2D;
}
class RP_GameController;
class RP_ObstacleController;

// The trigger behind an obstacle that scores a point when the pet gets past it, once.
class RP_ObstaclePassedController final : public engine::Component, public engine::TriggerListener {
public:
    engine::CapsuleCollider2D* Collider = nullptr;  // its trigger, found on its object
    RP_GameController* m_gameController = nullptr;  // found above it
    RP_ObstacleController* m_obstacleController = nullptr;

protected:
    void Awake() override;
    // Only the runner's first touch counts.
    unsigned WantedTriggerCalls() const override { return kEnter; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
