#pragma once
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// A player of sound on an object with one audio source: follows the player's switch for its
// kind of sound, muting the source while that switch is off. Muting never stops the source,
// so the music goes on silently and is heard again from where it has got to.
class AbstractAudioSourceController : public engine::Component {
public:
    enum class SourceType { Sound = 0, Music = 1 };

    SourceType type = SourceType::Sound;  // which switch governs this player (set with the scene)

    // This player's switch is on; its source is muted exactly when this is false.
    bool IsPlaying() const { return m_isPlaying; }
    engine::AudioSource* source() const { return _as; }

    // The settings' music switch changed (or is being applied at creation).
    void SwitchIfMusic(bool newValue);
    // The settings' sound switch changed (or is being applied at creation).
    void SwitchIfSound(bool newValue);

protected:
    void Awake() override;
    void OnDestroy() override;
    // What a kind of player adds when it is created and destroyed.
    virtual void AdditionalAwake() = 0;
    virtual void AdditionalDestroy() = 0;

    engine::AudioSource* _as = nullptr;

private:
    bool m_isPlaying = false;
};
