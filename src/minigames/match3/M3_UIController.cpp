#include "minigames/match3/M3_UIController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/match3/M3_Game.h"
#include "minigames/match3/M3_TimerIndicator.h"
#include "ui/UIDefaultButton.h"

void M3_UIController::Awake() {
    if (endGameScreen) endGameScreen->SetActive(false);
    M3_Game::OnGameEnd.Add(this, &M3_UIController::EndGame);
    M3_Game::OnScoreUpdate.Add(this, &M3_UIController::ScoreUpdate);
    M3_Game::OnTimerUpdate.Add(this, &M3_UIController::TimerUpdate);
}

void M3_UIController::OnDestroy() {
    M3_Game::OnGameEnd.Remove(this, &M3_UIController::EndGame);
    M3_Game::OnScoreUpdate.Remove(this, &M3_UIController::ScoreUpdate);
    M3_Game::OnTimerUpdate.Remove(this, &M3_UIController::TimerUpdate);
}

namespace {
std::string ScoreText(int value) {
    return "Score: " + std::to_string(value);
}
}  // namespace

void M3_UIController::ScoreUpdate(int value) {
    if (score) score->text = ScoreText(value);
}

void M3_UIController::TimerUpdate(float seconds, float limit) {
    if (timerIndicator) timerIndicator->SetTimeToDisplay(seconds / limit);
}

void M3_UIController::EndGame(M3_Game* game) {
    if (finalScore) finalScore->text = ScoreText(game->score);
    if (endGameScreen) endGameScreen->SetActive(true);
    if (!endGameButton) return;
    endGameButton->onClick.RemoveAllListeners();
    endGameButton->onClick.AddListener([game] { game->CloseGameGoToMainScene(); });
    // Removing every listener took the click sound too.
    if (auto* clicks = endGameButton->gameObject().GetComponent<UIDefaultButton>())
        clicks->AddDefaultListenersAgain();
}
