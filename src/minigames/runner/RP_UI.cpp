/*
 * Shows the game controller's state and answers its back key event. Awake subscribes to the
 * controller's three events and OnDestroy takes the same three back, so the controller never calls
 * a destroyed interface. Nothing is polled: score and lives are redrawn only when the controller
 * reports a change.
 */
#include "minigames/runner/RP_UI.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/runner/RP_GameController.h"
#include "ui/UIMenuView.h"

void RP_UI::Awake() {
    if (EndGameUI) EndGameUI->SetActive(false);
    if (!m_gameControler) return;
    // Subscribed in Awake because the controller raises its first update from Start, which fills
    // in the opening score and lives.
    m_gameControler->OnGameUpdate.Add(this, &RP_UI::UpdateUI);
    m_gameControler->OnGameEnd.Add(this, &RP_UI::DisplayEndGame);
    m_gameControler->OnBackButton.Add(this, &RP_UI::OnBackButton);
}

void RP_UI::OnDestroy() {
    if (!m_gameControler) return;
    m_gameControler->OnGameUpdate.Remove(this, &RP_UI::UpdateUI);
    m_gameControler->OnGameEnd.Remove(this, &RP_UI::DisplayEndGame);
    m_gameControler->OnBackButton.Remove(this, &RP_UI::OnBackButton);
}

void RP_UI::Dim(engine::ui::Image* life, bool lost) const {
    if (!life) return;
    const engine::Color& c = lost ? m_transparentColor : m_normalColor;
    using engine::Color;
    life->color = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

void RP_UI::UpdateUI(RP_GameController& controller) {
    // Lives go out from the third image down: with HP 2 only _3hp is dimmed, with HP 0 all three
    // are.
    Dim(_1hp, controller.HP <= 0);
    Dim(_2hp, controller.HP < 2);
    Dim(_3hp, controller.HP < 3);
    if (Score) Score->text = std::to_string(controller.Scores);
}

void RP_UI::DisplayEndGame(RP_GameController& controller) {
    if (EndGameUI) EndGameUI->SetActive(true);
    if (!EndGameScore) return;
    std::string text = SCORE_FORMAT;
    // SCORE_FORMAT has to contain {0}, as replace throws when find comes back without a position.
    text.replace(text.find("{0}"), 3, std::to_string(controller.Scores));
    EndGameScore->text = text;
}

void RP_UI::OnBackButton(RP_GameController& controller) {
    if (controller.HP <= 0) {
        controller.CloseGameGoToMainScene();
        return;
    }
    if (menu) menu->OpenClose();
    controller.PauseResume();
}
