/*
 * Mutes or unmutes one audio source from the saved switches at creation, and from the menu's
 * switch events after that. Both paths go through the same two handlers, so the state and the mute
 * are set together.
 */
#include "audio/AbstractAudioSourceController.h"

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"
#include "ui/UIMenuView.h"

void AbstractAudioSourceController::Awake() {
    _as = GetComponent<engine::AudioSource>();
    // A missing source is only logged. The handlers test the pointer, and the switch state is
    // still tracked without it.
    if (!_as) engine::Log::Error("No audio source on " + gameObject().name());
    SwitchIfMusic(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::MusicOn));
    SwitchIfSound(Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn));
    // Runs after the saved switches are applied, so a derived player can already rely on
    // IsPlaying().
    AdditionalAwake();
    UIMenuView::OnSwitchMusic.Add(this, &AbstractAudioSourceController::SwitchIfMusic);
    UIMenuView::OnSwitchSound.Add(this, &AbstractAudioSourceController::SwitchIfSound);
}

void AbstractAudioSourceController::OnDestroy() {
    AdditionalDestroy();
    // Each removal mirrors an Add in Awake; a handler left behind would be called on a destroyed
    // object.
    UIMenuView::OnSwitchMusic.Remove(this, &AbstractAudioSourceController::SwitchIfMusic);
    UIMenuView::OnSwitchSound.Remove(this, &AbstractAudioSourceController::SwitchIfSound);
}

// The other kind's switch only re-applies this player's own state.
void AbstractAudioSourceController::SwitchIfMusic(bool newValue) {
    if (type == SourceType::Music) m_isPlaying = newValue;
    if (_as) _as->SetMute(!m_isPlaying);
}

void AbstractAudioSourceController::SwitchIfSound(bool newValue) {
    if (type == SourceType::Sound) m_isPlaying = newValue;
    if (_as) _as->SetMute(!m_isPlaying);
}
