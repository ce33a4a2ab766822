#pragma once
#include <memory>
#include <string>

#include "engine/Event.h"
#include "ui/UIAbstractView.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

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

    // Set with the scene.
    engine::ui::Button* SoundButton = nullptr;
    engine::ui::Button* MusicButton = nullptr;
    engine::ui::Button* LanguageButton = nullptr;
    engine::ui::Button* NotificationButton = nullptr;
    engine::ui::Button* LowButton1 = nullptr;  // spare buttons that do nothing
    engine::ui::Button* LowButton2 = nullptr;
    engine::ui::Image* SoundLabel = nullptr;  // caption images, tinted by the switch's state
    engine::ui::Image* MusicLabel = nullptr;
    engine::ui::Image* NotificationLabel = nullptr;
    engine::ui::Image* LanguageLabel = nullptr;  // not changed by code
    // The small switch drawn at the end of each switch button (its child "State"), knob to
    // the right while on, so that the state reads by its shape and not by colour alone.
    std::shared_ptr<engine::Sprite> stateOn, stateOff;
    std::shared_ptr<engine::Sprite> buttonOn;
    std::shared_ptr<engine::Sprite> buttonOff;

    // The tint of the caption of a switch that is off.
    static constexpr float OffTint = 0.8f;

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
    // Shows a boolean setting on its switch: the on or off picture and a white or grey caption.
    void SetButtonColor(engine::ui::Button* button, engine::ui::Image* label,
                        const std::string& playerPrefsKey);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Wire(engine::ui::Button* button, void (UIMenuView::*handler)());
};
