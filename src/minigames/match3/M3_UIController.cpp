/*
 * Turns the game's static events into what the player sees. Awake subscribes one handler to each
 * of four events and OnDestroy takes the same four off again. The handlers draw from the values
 * they are passed and remember only the last whole second, which tells a new second from another
 * update within the same one. Widgets that are not set are skipped.
 */
#include "minigames/match3/M3_UIController.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/match3/M3_Game.h"
#include "minigames/match3/M3_TimerIndicator.h"
#include "ui/UIConfetti.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIFloatingText.h"
#include "ui/UIPunch.h"

void M3_UIController::Awake() {
    if (endGameScreen) endGameScreen->SetActive(false);
    M3_Game::OnGameEnd.Add(this, &M3_UIController::EndGame);
    M3_Game::OnScoreUpdate.Add(this, &M3_UIController::ScoreUpdate);
    M3_Game::OnTimerUpdate.Add(this, &M3_UIController::TimerUpdate);
    M3_Game::OnMatchRemoved.Add(this, &M3_UIController::MatchRemoved);
}

void M3_UIController::OnDestroy() {
    // The events are static and outlive this object, so a handler left subscribed would be called
    // on a destroyed controller.
    M3_Game::OnGameEnd.Remove(this, &M3_UIController::EndGame);
    M3_Game::OnScoreUpdate.Remove(this, &M3_UIController::ScoreUpdate);
    M3_Game::OnTimerUpdate.Remove(this, &M3_UIController::TimerUpdate);
    M3_Game::OnMatchRemoved.Remove(this, &M3_UIController::MatchRemoved);
}

namespace {
std::string ScoreText(int value) {
    return "Score: " + std::to_string(value);
}

// Whole seconds left, as minutes and seconds from a minute up: 1000 s reads 16:40.
std::string ClockText(int seconds) {
    if (seconds < 60) return std::to_string(seconds);
    const int s = seconds % 60;
    // The padding keeps two digits after the colon: 65 gives 1:05.
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void AddPopUpText(engine::GameObject& object, const std::string& value, float size,
                  engine::Color32 colour) {
    auto* text = object.AddComponent<engine::ui::Text>();
    text->text = value;
    text->font = "fonts/DejaVuSans-Bold.ttf";
    text->fontSize = size;
    text->horizontalAlign = engine::ui::HorizontalAlign::Center;
    text->verticalAlign = engine::ui::VerticalAlign::Middle;
    text->wrap = false;
    text->color = colour;
    // The label must not catch clicks meant for what lies under it.
    text->raycastTarget = false;
}
}  // namespace

void M3_UIController::ScoreUpdate(int value) {
    if (!score) return;
    const std::string text = ScoreText(value);
    // Compared before the text is overwritten, so announcing the same score again, or a score of
    // zero, causes no punch.
    if (scorePunch && score->text != text && value > 0) scorePunch->Play();
    score->text = text;
}

// Before the first points the clock holds almost a day: no number is shown until it counts.
void M3_UIController::TimerUpdate(float secondsLeft, float limit) {
    if (timerIndicator) timerIndicator->SetTimeToDisplay(secondsLeft / limit);
    // Rounded up, so 0.2 s left still reads 1 and 0 appears only when the time is out.
    const int whole = int(std::ceil(secondsLeft));
    if (seconds) seconds->text = limit < 10000 ? ClockText(whole) : "";
    // Updates at 4.9 and 4.1 both round up to 5 and beat once. With hurrySeconds at 5 the beats
    // fall on 5, 4, 3, 2 and 1, not on 0.
    if (stopwatchPunch && limit < 10000 && whole != m_lastWholeSecond && whole > 0 &&
        float(whole) <= hurrySeconds)
        stopwatchPunch->Play();
    m_lastWholeSecond = whole;
}

void M3_UIController::MatchRemoved(int points, engine::Vector2 where) {
    const engine::Camera* camera = engine::Camera::ForScene(scene());
    if (!popUps || !camera) return;
    // A dark copy behind the bright number keeps it readable over any piece.
    engine::GameObject* label = scene().CreateGameObject("PointsPopUp", popUps);
    auto* rect = label->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {160, 64};
    // The match is given in world units, so the camera has to turn it into a screen point before
    // the label can be placed.
    rect->SetScreenPosition(camera->WorldToScreenPoint(where));
    const std::string text = "+" + std::to_string(points);
    const float size = points > 1 ? 60 : 50;  // bigger runs, bigger numbers
    AddPopUpText(*label, text, size, {92, 44, 8, 255});
    engine::GameObject* bright = scene().CreateGameObject("Bright", label);
    auto* brightRect = bright->AddComponent<engine::ui::RectTransform>();
    brightRect->Stretch();
    // Shifted by 3 units on both axes, so the dark copy shows as an edge around the bright one.
    brightRect->anchoredPosition = {-3, 3};
    AddPopUpText(*bright, text, size, {255, 255, 255, 255});
    label->AddComponent<UIFloatingText>();
}

void M3_UIController::EndGame(M3_Game* game) {
    if (finalScore) finalScore->text = ScoreText(game->score);
    if (endGameScreen) endGameScreen->SetActive(true);
    if (confetti) confetti->Play();
    if (!endGameButton) return;
    // Cleared first, so that a second end event does not leave two listeners that both close a
    // game.
    endGameButton->onClick.RemoveAllListeners();
    // The listener holds a plain pointer, so the game must still exist when the button is clicked.
    endGameButton->onClick.AddListener([game] { game->CloseGameGoToMainScene(); });
    // Removing every listener took the click sound too.
    if (auto* clicks = endGameButton->gameObject().GetComponent<UIDefaultButton>())
        clicks->AddDefaultListenersAgain();
}
