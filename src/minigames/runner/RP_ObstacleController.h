#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/TriggerListener.h"

namespace engine {
class CapsuleCollider2D;
class Sprite;
}  // namespace engine
class RP_GameController;
class RP_ObstaclePassedController;

// One obstacle: it comes from the right with the world's speed, shows one of its pictures
// (mirrored at random when it may be), costs the pet a life when touched and goes away past
// the left edge.
class RP_ObstacleController final : public engine::Component, public engine::TriggerListener {
public:
    float moveSpeedMultiplier = -5;  // world units a second per unit of the world's speed
    float leftWayPointX = -8;        // world x past which it is removed
    // Set with the template.
    bool isRandomFlipX = false;
    std::vector<std::shared_ptr<engine::Sprite>> images;
    engine::CapsuleCollider2D* Collider = nullptr;  // its trigger, found on its object
    RP_GameController* m_gameController = nullptr;  // found above it

    RP_ObstaclePassedController* passedTrigger() const { return m_passed; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Only the runner's first touch counts.
    unsigned WantedTriggerCalls() const override { return kEnter; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void ShowRandomImage();

    RP_ObstaclePassedController* m_passed = nullptr;
};
