#pragma once
#include <memory>

#include "audio/AbstractAudioSourceController.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
}

// The sound effects: clicks of buttons and toggles, the coins whenever gold or gems change,
// and the sounds of tapped things. One sound at a time: a new one replaces the current one
// after at most 0.05 s, and of several asked for in one frame the last is heard.
class SoundsController final : public AbstractAudioSourceController {
public:
    // The scene's sound effects player while it exists; the mini games play through it.
    static inline SoundsController* _ = nullptr;

    std::shared_ptr<engine::AudioClip> click;  // the default click (set with the scene)
    std::shared_ptr<engine::AudioClip> coins;  // gold or gems changed (set with the scene)

    SoundsController() { type = SourceType::Sound; }

    // A button's own click sound, or the default click when it has none (and for toggles).
    void ClickPlaySound(engine::AudioClip* clip);
    void CoinsPlaySound();
    // Plays a given sound: a tapped object's, or one of a mini game's.
    void PlayGivenSound(std::shared_ptr<engine::AudioClip> clip);

protected:
    void AdditionalAwake() override;
    void AdditionalDestroy() override;

private:
    void Play(std::shared_ptr<const engine::AudioClip> clip);
    engine::Routine playIfReady(std::shared_ptr<const engine::AudioClip> clip);
};
