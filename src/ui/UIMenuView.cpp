#include "ui/UIMenuView.h"

#include <algorithm>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/Save.h"
#include "ui/UIControls.h"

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

void UIMenuView::Wire(IButton* button, void (UIMenuView::*handler)()) {
    if (button) button->AddListener([this, handler] { (this->*handler)(); });
}

void UIMenuView::Start() {
    SetButtonColor(SoundButton, SoundLabel, ConstPlayerPrefsKeys::SoundOn);
    SetButtonColor(MusicButton, MusicLabel, ConstPlayerPrefsKeys::MusicOn);
    SetButtonColor(NotificationButton, NotificationLabel, ConstPlayerPrefsKeys::NotificationOn);
    if (GameController::_) SubscribeCloseToBackButton();
}

void UIMenuView::OnDestroy() {
    if (GameController::_) UnsubscribeCloseFromBackButton();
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
    Save::Prefs()->SetBool(ConstPlayerPrefsKeys::NotificationOn,
                           !Save::Prefs()->GetBool(ConstPlayerPrefsKeys::NotificationOn));
    SetButtonColor(NotificationButton, NotificationLabel, ConstPlayerPrefsKeys::NotificationOn);
}

const std::string& UIMenuView::NextLanguage(const std::string& current) {
    const auto& languages = ConstPlayerPrefsKeys::Languages;
    auto it = std::find(languages.begin(), languages.end(), current);
    if (it == languages.end() || ++it == languages.end()) return languages.front();
    return *it;
}

void UIMenuView::Language() {
    const std::string& next =
        NextLanguage(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue));
    engine::Log::Info("nextLang = " + next);
    Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, next);
    OnLanguageChange.Invoke(Save::Prefs()->GetString(ConstPlayerPrefsKeys::LanguageValue));
}

void UIMenuView::SetButtonColor(IButton* button, IImage* label, const std::string& playerPrefsKey) {
    bool on = Save::Prefs()->GetBool(playerPrefsKey);
    if (button) button->SetSprite(on ? buttonOn : buttonOff);
    if (label) label->SetColor(on ? UIColor::White() : UIColor{OffTint, OffTint, OffTint, 1});
}
