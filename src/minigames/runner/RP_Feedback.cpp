#include "minigames/runner/RP_Feedback.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "minigames/runner/RP_GameController.h"
#include "ui/UIConfetti.h"
#include "ui/UIPunch.h"

void RP_Feedback::Awake() {
    if (!game) return;
    game->OnGameUpdate.Add(this, &RP_Feedback::OnGameUpdate);
    game->OnGameEnd.Add(this, &RP_Feedback::OnGameEnd);
}

void RP_Feedback::OnDestroy() {
    if (!game) return;
    game->OnGameUpdate.Remove(this, &RP_Feedback::OnGameUpdate);
    game->OnGameEnd.Remove(this, &RP_Feedback::OnGameEnd);
}

// The update comes for the start, every point and every hit: only a change is celebrated.
void RP_Feedback::OnGameUpdate(RP_GameController& controller) {
    if (m_hp >= 0 && controller.Scores > m_scores) {
        BurstAtPet(coins, coinCount);
        if (scorePunch) scorePunch->Play();
    }
    if (m_hp >= 0 && controller.HP < m_hp) {
        BurstAtPet(stars, starCount);
        if (livesPunch) livesPunch->Play();
    }
    m_scores = controller.Scores;
    m_hp = controller.HP;
}

void RP_Feedback::OnGameEnd(RP_GameController&) {
    if (confetti) confetti->Play();
}

// One system serves every burst; a burst starts wherever the pet is now.
void RP_Feedback::BurstAtPet(engine::ParticleSystem* effect, int count) const {
    if (!effect) return;
    if (pet) effect->transform().SetPosition(pet->transform().position());
    effect->Emit(count);
}
