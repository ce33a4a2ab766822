#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeControls.h"
#include "FreshSettings.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "persistence/Save.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDefaultToggle.h"
#include "ui/UIMenuView.h"

namespace {

const UIColor kGrey{0.8f, 0.8f, 0.8f, 1};

// The settings view as the scene makes it: a background, four switches with captions and
// two spare buttons, each with the common click.
class MenuControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BuildScope build(scene);
        engine::GameObject* panel = scene.CreateGameObject("Menu");
        background = panel->AddComponent<FakeButton>();
        for (const char* name : {"Sound", "Music", "Language", "Notifications", "Low1", "Low2"}) {
            engine::GameObject* object = scene.CreateGameObject(name, panel);
            buttons.push_back(object->AddComponent<FakeButton>());
            object->AddComponent<UIDefaultButton>();
            captions.push_back(object->AddComponent<FakeImage>());
        }
        menu = panel->AddComponent<UIMenuView>();
        menu->SoundButton = buttons[0];
        menu->MusicButton = buttons[1];
        menu->LanguageButton = buttons[2];
        menu->NotificationButton = buttons[3];
        menu->LowButton1 = buttons[4];
        menu->LowButton2 = buttons[5];
        menu->SoundLabel = captions[0];
        menu->MusicLabel = captions[1];
        menu->NotificationLabel = captions[3];
        menu->buttonOn = on;
        menu->buttonOff = off;
    }
    void TearDown() override { scene.Unload(); }

    FreshSettings settings;
    engine::Scene scene{"Menu"};
    std::shared_ptr<engine::Sprite> on = std::make_shared<NamedSprite>("on");
    std::shared_ptr<engine::Sprite> off = std::make_shared<NamedSprite>("off");
    UIMenuView* menu = nullptr;
    FakeButton* background = nullptr;
    std::vector<FakeButton*> buttons;
    std::vector<FakeImage*> captions;
};

TEST_F(MenuControlsTest, TheSwitchesShowTheStoredSettingsFromTheFirstFrame) {
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::MusicOn, false);
    scene.RunFrame();
    EXPECT_EQ(buttons[0]->sprite, on);
    EXPECT_EQ(captions[0]->color(), UIColor::White());
    EXPECT_EQ(buttons[1]->sprite, off);
    EXPECT_EQ(captions[1]->color(), kGrey);
}

TEST_F(MenuControlsTest, PressingTheSoundSwitchTurnsItOffGreyAndBack) {
    scene.RunFrame();
    std::vector<bool> raised;
    auto token = UIMenuView::OnSwitchSound.Add([&](bool v) { raised.push_back(v); });
    buttons[0]->Press();
    EXPECT_FALSE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
    EXPECT_EQ(buttons[0]->sprite, off);
    EXPECT_EQ(captions[0]->color(), kGrey);
    buttons[0]->Press();
    UIMenuView::OnSwitchSound.Remove(token);
    EXPECT_EQ(buttons[0]->sprite, on);
    EXPECT_EQ(captions[0]->color(), UIColor::White());
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(MenuControlsTest, EveryButtonClicksAndTheSpareOnesDoNothingElse) {
    scene.RunFrame();
    int clicks = 0;
    auto token = UIDefaultButton::OnClick.Add([&](engine::AudioClip*) { ++clicks; });
    buttons[4]->Press();
    buttons[5]->Press();
    buttons[2]->Press();
    UIDefaultButton::OnClick.Remove(token);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue), "ES");
    EXPECT_TRUE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
}

TEST_F(MenuControlsTest, TheBackgroundClosesTheView) {
    background->Press();
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST(DefaultControls, AButtonWhoseListenersWereClearedClicksAgainAfterAddDefaultListenersAgain) {
    engine::Scene scene("Controls");
    engine::GameObject* object = scene.CreateGameObject("Ok");
    auto* button = object->AddComponent<FakeButton>();
    auto* common = object->AddComponent<UIDefaultButton>();
    common->clickSound = engine::Resources::LoadAudioClip("sounds/coins");
    ASSERT_NE(common->clickSound, nullptr);
    scene.RunFrame();
    std::vector<engine::AudioClip*> clips;
    auto token =
        UIDefaultButton::OnClick.Add([&](engine::AudioClip* clip) { clips.push_back(clip); });
    button->RemoveAllListeners();
    button->Press();
    common->AddDefaultListenersAgain();
    button->Press();
    UIDefaultButton::OnClick.Remove(token);
    EXPECT_EQ(clips, std::vector<engine::AudioClip*>{common->clickSound.get()});
    scene.Unload();
}

TEST(DefaultControls, AToggleAlwaysPlaysTheDefaultClick) {
    engine::Scene scene("Controls");
    engine::GameObject* object = scene.CreateGameObject("Female");
    auto* toggle = object->AddComponent<FakeToggle>();
    object->AddComponent<UIDefaultToggle>();
    scene.RunFrame();
    std::vector<engine::AudioClip*> clips;
    auto token =
        UIDefaultToggle::OnToggle.Add([&](engine::AudioClip* clip) { clips.push_back(clip); });
    toggle->Set(true);
    toggle->Set(false);
    UIDefaultToggle::OnToggle.Remove(token);
    EXPECT_EQ(clips, (std::vector<engine::AudioClip*>{nullptr, nullptr}));
    scene.Unload();
}

}  // namespace
