/*
 * Shows how many batteries the play machine holds and swaps between the play panel and the game
 * choice. The view keeps no count of its own: Batteries() reads it from the controller on each
 * call, and Update() redraws from it every time it runs. Clicks leave as static events, so the
 * listeners start the game or the refill.
 */
#include "playmachine/UIPlayMachine.h"

#include "core/GameConfigRepo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/PlayMachineData.h"
#include "playmachine/PlayMachineController.h"

namespace {
int Batteries() {
    PlayMachineController* machine = PlayMachineController::_;
    // A missing controller or missing data reads as zero batteries, so the view then behaves as if
    // the machine were empty.
    return machine && machine->data ? machine->data->BateriesAmount : 0;
}
}  // namespace

void UIPlayMachine::Open() {
    // The panels are reset before the view opens, so a game choice left from the last visit does
    // not show.
    ShowPlayScreen();
    DefaultOpen(Behaviour::InsteadOfCurrent);
    UpdateBateryValues();
}

void UIPlayMachine::Close() {
    ShowPlayScreen();
    DefaultClose();
}

void UIPlayMachine::ShowPlayScreen() {
    if (playScreen) playScreen->SetActive(true);
    if (chooseGameScreen) chooseGameScreen->SetActive(false);
}

void UIPlayMachine::Update() {
    // An empty machine's play button fades: it leads to the refill, not to a game.
    if (playButtonImage)
        playButtonImage->color = Batteries() > 0 ? engine::Color32{255, 255, 255, 255}
                                                 : engine::Color32{255, 255, 255, 77};
    UpdateBateryValues();
}

void UIPlayMachine::UpdateBateryValues() {
    const int batteries = Batteries();
    // The count is the index itself: 3 batteries take baterySpriteList[3]. A count outside the
    // list leaves the previous sprite in place.
    if (bateriesAmount && batteries >= 0 && std::size_t(batteries) < baterySpriteList.size())
        bateriesAmount->sprite = baterySpriteList[std::size_t(batteries)];
    // The controller check matters because Batteries() gives 0 without one, and the counter text
    // below dereferences the controller whenever charging is true.
    const bool charging = batteries < GameConfigRepo::maxBateriesAmount && PlayMachineController::_;
    if (nextBateryCaption) nextBateryCaption->SetActive(charging);
    if (!nextBateryCounter) return;
    nextBateryCounter->SetEnabled(true);
    nextBateryCounter->text = charging ? PlayMachineController::_->GetTimeToNextBateryString() : "";
}

void UIPlayMachine::PlayButtonClick() {
    if (Batteries() > 0) {
        if (playScreen) playScreen->SetActive(false);
        if (chooseGameScreen) chooseGameScreen->SetActive(true);
        return;
    }
    OnPlayButtonClick.Invoke();
}

void UIPlayMachine::PlayGame(int index) {
    OnPlayGame.Invoke(index);
}
