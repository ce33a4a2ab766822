#pragma once
#include "engine/Component.h"

class M3_Game;
class M3_TimerIndicator;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The match-3 interface: the score text, the clock's bar and the end screen with its button.
class M3_UIController final : public engine::Component {
public:
    engine::ui::Text* score = nullptr;
    engine::ui::Text* finalScore = nullptr;  // on the end screen
    engine::GameObject* endGameScreen = nullptr;
    engine::ui::Button* endGameButton = nullptr;
    M3_TimerIndicator* timerIndicator = nullptr;

    void ScoreUpdate(int value);
    void TimerUpdate(float seconds, float limit);
    // Shows the end screen; its button leaves the game that ended.
    void EndGame(M3_Game* game);

protected:
    void Awake() override;
    void OnDestroy() override;
};
