#pragma once
#include "engine/Component.h"

class RP_GameController;
class UIConfetti;
class UIPunch;
namespace engine {
class ParticleSystem;
}

// What the runner shows on top of its rules when something happens: a cleared obstacle
// throws coins from the pet and makes the score swell; a hit bursts stars from the pet and
// makes the lives swell; the end throws confetti over the end panel.
class RP_Feedback final : public engine::Component {
public:
    // Set with the scene; any may be missing.
    RP_GameController* game = nullptr;
    engine::GameObject* pet = nullptr;
    engine::ParticleSystem* coins = nullptr;  // thrown from the pet on a point
    engine::ParticleSystem* stars = nullptr;  // burst from the pet on a hit
    int coinCount = 6;
    int starCount = 12;
    UIPunch* scorePunch = nullptr;
    UIPunch* livesPunch = nullptr;
    UIConfetti* confetti = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameUpdate(RP_GameController& controller);
    void OnGameEnd(RP_GameController& controller);
    void BurstAtPet(engine::ParticleSystem* effect, int count) const;

    int m_scores = 0;
    int m_hp = -1;  // unknown until the first update
};
