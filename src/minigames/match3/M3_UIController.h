#pragma once
#include "engine/Component.h"

#include "engine/Vector2.h"

class M3_Game;
class M3_TimerIndicator;
class UIConfetti;
class UIPunch;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The match-3 interface: the score text, the clock's bar and the end screen with its button,
// and what makes them lively: the points of a match rising from it, the score swelling, the
// seconds shown and the stopwatch beating once the clock runs short, confetti at the end.
class M3_UIController final : public engine::Component {
public:
    engine::ui::Text* score = nullptr;
    engine::ui::Text* finalScore = nullptr;  // on the end screen
    engine::GameObject* endGameScreen = nullptr;
    engine::ui::Button* endGameButton = nullptr;
    M3_TimerIndicator* timerIndicator = nullptr;
    // Optional.
    engine::GameObject* popUps = nullptr;  // holds the rising "+N" labels
    UIPunch* scorePunch = nullptr;         // the score's pill
    engine::ui::Text* seconds = nullptr;   // seconds left, once the clock has a real limit
    UIPunch* stopwatchPunch = nullptr;     // beats every second of the last few
    UIConfetti* confetti = nullptr;        // over the end screen
    float hurrySeconds = 5;                // the stopwatch beats from here down

    void ScoreUpdate(int value);
    void TimerUpdate(float seconds, float limit);
    // Shows the end screen; its button leaves the game that ended.
    void EndGame(M3_Game* game);
    // "+N" rising from where a match was (world units).
    void MatchRemoved(int points, engine::Vector2 where);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_lastWholeSecond = -1;
};
