#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class RP_GameController;
class UIMenuView;

// The runner's interface: the score, three life images that dim as lives go, the end panel
// with the final score, and the pause menu (the settings view) on the back key.
class RP_UI final : public engine::Component {
public:
    static inline const std::string SCORE_FORMAT = "SCORE: {0}";

    // Set with the scene.
    RP_GameController* m_gameControler = nullptr;
    engine::ui::Image* _1hp = nullptr;
    engine::ui::Image* _2hp = nullptr;
    engine::ui::Image* _3hp = nullptr;
    engine::ui::Text* Score = nullptr;
    engine::GameObject* EndGameUI = nullptr;
    engine::ui::Text* EndGameScore = nullptr;
    UIMenuView* menu = nullptr;
    engine::Color m_normalColor{1, 1, 1, 1};
    engine::Color m_transparentColor{1, 1, 1, 0.3f};

    void UpdateUI(RP_GameController& controller);
    void DisplayEndGame(RP_GameController& controller);
    // Leaves after the end; otherwise opens or closes the pause menu and pauses or resumes.
    void OnBackButton(RP_GameController& controller);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Dim(engine::ui::Image* life, bool lost) const;
};
