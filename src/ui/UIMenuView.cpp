#include "ui/UIMenuView.h"

#include <algorithm>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/UIPrefs.h"

void UIMenuView::AwakeAction() {
    // The view is shown once it is made; the scene decides whether it exists at start.
    gameObject().SetActive(true);
}

void UIMenuView::Start() {
    SetSwitchColors();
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
    bool on = !UIPrefs::GetBool(ConstPlayerPrefsKeys::SoundOn);
    UIPrefs::SetBool(ConstPlayerPrefsKeys::SoundOn, on);
    SetSwitchColors();
    OnSwitchSound.Invoke(on);
}

void UIMenuView::MusicOnOff() {
    bool on = !UIPrefs::GetBool(ConstPlayerPrefsKeys::MusicOn);
    UIPrefs::SetBool(ConstPlayerPrefsKeys::MusicOn, on);
    SetSwitchColors();
    OnSwitchMusic.Invoke(on);
}

void UIMenuView::NotificationsOnOff() {
    UIPrefs::SetBool(ConstPlayerPrefsKeys::NotificationOn,
                     !UIPrefs::GetBool(ConstPlayerPrefsKeys::NotificationOn));
    SetSwitchColors();
}

const std::string& UIMenuView::NextLanguage(const std::string& current) {
    const auto& languages = ConstPlayerPrefsKeys::Languages;
    auto it = std::find(languages.begin(), languages.end(), current);
    if (it == languages.end() || ++it == languages.end()) return languages.front();
    return *it;
}

void UIMenuView::Language() {
    const std::string& next = NextLanguage(UIPrefs::GetString(ConstPlayerPrefsKeys::LanguageValue));
    engine::Log::Info("nextLang = " + next);
    UIPrefs::SetString(ConstPlayerPrefsKeys::LanguageValue, next);
    OnLanguageChange.Invoke(UIPrefs::GetString(ConstPlayerPrefsKeys::LanguageValue));
}

void UIMenuView::SetSwitchColors() {}
