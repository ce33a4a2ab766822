/*
 * Runs the settings switches: a press flips a boolean in the saved preferences, redraws the button
 * from the stored value and, for sound and music, raises an event with the new state. The language
 * button steps through a list and raises its own event. AwakeAction connects the buttons and Start
 * draws the stored states. From Start to OnDestroy the view is also subscribed to the back button.
 */
#include "ui/UIMenuView.h"

#include <algorithm>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/IGameController.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/Save.h"

void UIMenuView::AwakeAction() {
    Wire(SoundButton, &UIMenuView::SoundOnOff);
    Wire(MusicButton, &UIMenuView::MusicOnOff);
    Wire(LanguageButton, &UIMenuView::Language);
    Wire(NotificationButton, &UIMenuView::NotificationsOnOff);
    Wire(LowButton1, &UIMenuView::ClickLowButton1);
    Wire(LowButton2, &UIMenuView::ClickLowButton2);
    // The settings view is shown once it is made; the scene decides whether it exists at start.
    gameObject().SetActive(true);
}

// The handler comes as a member pointer, so one function serves each button; a button missing from
// the scene is skipped.
void UIMenuView::Wire(engine::ui::Button* button, void (UIMenuView::*handler)()) {
    if (button) button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

void UIMenuView::Start() {
    SetButtonColor(SoundButton, SoundLabel, ConstPlayerPrefsKeys::SoundOn);
    SetButtonColor(MusicButton, MusicLabel, ConstPlayerPrefsKeys::MusicOn);
    SetButtonColor(NotificationButton, NotificationLabel, ConstPlayerPrefsKeys::NotificationOn);
    if (IGameController::_) SubscribeCloseToBackButton();
}

void UIMenuView::OnDestroy() {
    // Undoes the subscription made in Start; the base class cleans up whether or not there is a
    // controller.
    if (IGameController::_) UnsubscribeCloseFromBackButton();
    UIAbstractView::OnDestroy();
}

void UIMenuView::Open() {
    DefaultOpen(Behaviour::InsteadOfCurrent);
}
void UIMenuView::Close() {
    DefaultClose();
}

void UIMenuView::SoundOnOff() {
    bool on = !Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn);
    // Stored before the redraw, because SetButtonColor reads the preference back instead of taking
    // the new value.
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::SoundOn, on);
    SetButtonColor(SoundButton, SoundLabel, ConstPlayerPrefsKeys::SoundOn);
    OnSwitchSound.Invoke(on);
}

void UIMenuView::MusicOnOff() {
    bool on = !Save::Prefs()->GetBool(ConstPlayerPrefsKeys::MusicOn);
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::MusicOn, on);
    SetButtonColor(MusicButton, MusicLabel, ConstPlayerPrefsKeys::MusicOn);
    OnSwitchMusic.Invoke(on);
}

void UIMenuView::NotificationsOnOff() {
    // No event is raised here; the stored value alone carries the change.
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::NotificationOn,
                           !Save::Prefs()->GetBool(ConstPlayerPrefsKeys::NotificationOn));
    SetButtonColor(NotificationButton, NotificationLabel, ConstPlayerPrefsKeys::NotificationOn);
}

const std::string& UIMenuView::NextLanguage(const std::string& current) {
    const auto& languages = ConstPlayerPrefsKeys::Languages;
    auto it = std::find(languages.begin(), languages.end(), current);
    // The step forward runs only for a code that was found, so the end is never advanced. In a
    // list A, B, C, the code B gives C, while C and an unknown code both give A.
    if (it == languages.end() || ++it == languages.end()) return languages.front();
    return *it;
}

void UIMenuView::Language() {
    const std::string& next =
        NextLanguage(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue));
    engine::Log::Info("nextLang = " + next);
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, next);
    // Saved first, so a subscriber that reads the preference finds the language it is being told
    // about.
    OnLanguageChange.Invoke(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue));
}

void UIMenuView::SetButtonColor(engine::ui::Button* button, engine::ui::Image* label,
                                const std::string& playerPrefsKey) {
    bool on = Save::Prefs()->GetBool(playerPrefsKey);
    // The button's picture is the image on its own object.
    if (auto* picture = button ? button->GetComponent<engine::ui::Image>() : nullptr)
        picture->sprite = on ? buttonOn : buttonOff;
    if (engine::GameObject* state = button ? button->gameObject().FindChild("State") : nullptr)
        if (auto* knob = state->GetComponent<engine::ui::Image>())
            knob->sprite = on ? stateOn : stateOff;
    // The same byte goes into red, green and blue, so an off caption darkens without changing hue;
    // alpha stays at 255.
    std::uint8_t tint = on ? 255 : engine::Color::ToByte(OffTint);
    if (label) label->color = engine::Color32{tint, tint, tint, 255};
}
