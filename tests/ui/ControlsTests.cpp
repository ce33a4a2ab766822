/*
 * Tests the settings menu and the default button and toggle components on real scene objects. The
 * fixture builds the menu panel in code over a temporary data folder; its tests press buttons with
 * Click and compare the stored preferences, the pictures and the caption colours. Clicks and
 * switches are observed through static events, so each subscription is removed by its token before
 * the locals it captures go out of scope. The last two tests build a small scene of their own and
 * unload it themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "UiTestControls.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Toggle.h"
#include "persistence/Save.h"
#include "support/TempDataDir.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDefaultToggle.h"
#include "ui/UIMenuView.h"

namespace {

// A colour as its four bytes, to compare and print.
std::array<int, 4> Rgba(engine::Color32 c) {
    return {c.r, c.g, c.b, c.a};
}
const std::array<int, 4> kWhite{255, 255, 255, 255};
const std::array<int, 4> kGrey{204, 204, 204, 255};  // 0.8 of white

// The settings view as the scene makes it: a background, four switches with captions and
// two spare buttons, each with the common click.
class MenuControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BuildScope build(scene);
        engine::GameObject* panel = scene.CreateGameObject("Menu");
        background = panel->AddComponent<engine::ui::Button>();
        // Buttons and captions grow together, so one index means the same switch in both: 0 is
        // Sound, 3 is Notifications.
        for (const char* name : {"Sound", "Music", "Language", "Notifications", "Low1", "Low2"}) {
            engine::GameObject* object = scene.CreateGameObject(name, panel);
            buttons.push_back(object->AddComponent<engine::ui::Button>());
            object->AddComponent<UIDefaultButton>();
            captions.push_back(AddImage(scene.CreateGameObject("Caption", object)));
            AddImage(object);  // the switch's own picture
        }
        menu = panel->AddComponent<UIMenuView>();
        menu->SoundButton = buttons[0];
        menu->MusicButton = buttons[1];
        menu->LanguageButton = buttons[2];
        menu->NotificationButton = buttons[3];
        menu->LowButton1 = buttons[4];
        menu->LowButton2 = buttons[5];
        // The view is given captions for sound, music and notifications; captions[2], under the
        // language button, is made but not handed over.
        menu->SoundLabel = captions[0];
        menu->MusicLabel = captions[1];
        menu->NotificationLabel = captions[3];
        menu->buttonOn = on;
        menu->buttonOff = off;
    }
    void TearDown() override { scene.Unload(); }

    // Declared before the scene, so the temporary settings are in place before it is built and
    // outlast it.
    test::TempDataDir settings;
    engine::Scene scene{"Menu"};
    std::shared_ptr<engine::Sprite> on = std::make_shared<NamedSprite>("on");
    std::shared_ptr<engine::Sprite> off = std::make_shared<NamedSprite>("off");
    UIMenuView* menu = nullptr;
    engine::ui::Button* background = nullptr;
    std::vector<engine::ui::Button*> buttons;
    std::vector<engine::ui::Image*> captions;
};

TEST_F(MenuControlsTest, TheSwitchesShowTheStoredSettingsFromTheFirstFrame) {
    // Written before the first frame, which has to pick it up. Sound is left unset, so its "on"
    // picture below shows the default of a new player.
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::MusicOn, false);
    scene.RunFrame();
    EXPECT_EQ(PictureOf(buttons[0]), on);
    EXPECT_EQ(Rgba(captions[0]->color), kWhite);
    EXPECT_EQ(PictureOf(buttons[1]), off);
    EXPECT_EQ(Rgba(captions[1]->color), kGrey);
}

TEST_F(MenuControlsTest, PressingTheSoundSwitchTurnsItOffGreyAndBack) {
    scene.RunFrame();
    std::vector<bool> raised;
    // The listener holds `raised` by reference and the event outlives this test, hence the removal
    // below.
    auto token = UIMenuView::OnSwitchSound.Add([&](bool v) { raised.push_back(v); });
    Click(buttons[0]);
    EXPECT_FALSE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
    EXPECT_EQ(PictureOf(buttons[0]), off);
    EXPECT_EQ(Rgba(captions[0]->color), kGrey);
    Click(buttons[0]);
    UIMenuView::OnSwitchSound.Remove(token);
    EXPECT_EQ(PictureOf(buttons[0]), on);
    EXPECT_EQ(Rgba(captions[0]->color), kWhite);
    // The event carries the new state: false for the first press, true for the second.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(MenuControlsTest, EveryButtonClicksAndTheSpareOnesDoNothingElse) {
    scene.RunFrame();
    int clicks = 0;
    auto token = UIDefaultButton::OnClick.Add([&](engine::AudioClip*) { ++clicks; });
    Click(buttons[4]);
    Click(buttons[5]);
    // The language button takes part as the third click. One press is expected to move a new
    // player's language to "ES", while the two spare buttons leave the settings alone.
    Click(buttons[2]);
    UIDefaultButton::OnClick.Remove(token);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue), "ES");
    EXPECT_TRUE(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
}

TEST_F(MenuControlsTest, TheBackgroundClosesTheView) {
    Click(background);
    EXPECT_FALSE(menu->gameObject().activeSelf());
}

TEST(DefaultControls, AButtonWhoseListenersWereClearedClicksAgainAfterAddDefaultListenersAgain) {
    engine::Scene scene("Controls");
    engine::GameObject* object = scene.CreateGameObject("Ok");
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* common = object->AddComponent<UIDefaultButton>();
    common->clickSound = engine::Resources::LoadAudioClip("sounds/coins");
    // With a null clip the last comparison could not tell the button's own sound from no sound.
    ASSERT_NE(common->clickSound, nullptr);
    scene.RunFrame();
    std::vector<engine::AudioClip*> clips;
    auto token =
        UIDefaultButton::OnClick.Add([&](engine::AudioClip* clip) { clips.push_back(clip); });
    // This drops the common click along with the rest, so the first press below must record
    // nothing.
    button->onClick.RemoveAllListeners();
    Click(button);
    common->AddDefaultListenersAgain();
    Click(button);
    UIDefaultButton::OnClick.Remove(token);
    // One entry for two presses: only the press after AddDefaultListenersAgain is heard, and it
    // passes the button's own clip.
    EXPECT_EQ(clips, std::vector<engine::AudioClip*>{common->clickSound.get()});
    scene.Unload();
}

TEST(DefaultControls, AToggleAlwaysPlaysTheDefaultClick) {
    engine::Scene scene("Controls");
    engine::GameObject* object = scene.CreateGameObject("Female");
    auto* toggle = object->AddComponent<engine::ui::Toggle>();  // starts on
    object->AddComponent<UIDefaultToggle>();
    scene.RunFrame();
    std::vector<engine::AudioClip*> clips;
    auto token =
        UIDefaultToggle::OnToggle.Add([&](engine::AudioClip* clip) { clips.push_back(clip); });
    // The toggle starts on, so off and then on are two real changes. Starting with true would
    // change nothing.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    UIDefaultToggle::OnToggle.Remove(token);
    // Both changes raise the event with a null clip, in contrast to the button above, which hands
    // over its clickSound.
    EXPECT_EQ(clips, (std::vector<engine::AudioClip*>{nullptr, nullptr}));
    scene.Unload();
}

}  // namespace
