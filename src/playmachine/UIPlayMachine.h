#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "ui/UIAbstractView.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The play machine's view: the battery gauge, the countdown to the next battery and the play
// button on one panel, the choice of mini game on the other. It always opens on the play panel.
class UIPlayMachine final : public UIAbstractView {
public:
    // A mini game was chosen, by its place in the machine's list.
    static inline engine::Event<int> OnPlayGame;
    // The play button was pressed with no battery left.
    static inline engine::Event<> OnPlayButtonClick;

    // Set with the scene.
    engine::GameObject* playScreen = nullptr;
    engine::GameObject* chooseGameScreen = nullptr;
    engine::ui::Image* playButtonImage = nullptr;
    engine::ui::Image* bateriesAmount = nullptr;                    // the gauge
    std::vector<std::shared_ptr<engine::Sprite>> baterySpriteList;  // by count, 0 to 10
    engine::ui::Text* nextBateryCounter = nullptr;
    engine::GameObject* nextBateryCaption = nullptr;  // "Next battery in"; hidden while full

    void AwakeAction() override {}
    void Open() override;
    void Close() override;

    void UpdateBateryValues();
    void PlayButtonClick();
    void PlayGame(int index);

protected:
    void Update() override;

private:
    void ShowPlayScreen();
};
