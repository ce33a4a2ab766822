#pragma once
#include <string>

#include "engine/Event.h"
#include "ui/UIAbstractView.h"

// The settings view: switches for sound effects, music, notifications and the language, and
// two spare buttons. Each switch changes the player's settings at once and tells the game.
class UIMenuView final : public UIAbstractView {
public:
    // The new language code. Subscribers: every localised label.
    static inline engine::Event<const std::string&> OnLanguageChange;
    // Music is now on (true) or off. Subscribers: the audio sources.
    static inline engine::Event<bool> OnSwitchMusic;
    // Sound effects are now on or off. Subscribers: the audio sources.
    static inline engine::Event<bool> OnSwitchSound;

    void AwakeAction() override;
    void Open() override;
    void Close() override;

    void SoundOnOff();
    void MusicOnOff();
    void NotificationsOnOff();
    // Steps to the next language of the game's list, back to the first after the last.
    void Language();
    void ClickLowButton1() {}
    void ClickLowButton2() {}

    // The language after `current` in the game's list; the first one for a code not in it.
    static const std::string& NextLanguage(const std::string& current);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetSwitchColors();
};
