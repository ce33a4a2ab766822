#pragma once
#include "audio/AbstractAudioSourceController.h"

// The background music: its source loops the music from the start of the scene, and this
// player mutes it while the music switch is off.
class MusicController final : public AbstractAudioSourceController {
public:
    MusicController() { type = SourceType::Music; }

protected:
    void AdditionalAwake() override {}
    void AdditionalDestroy() override {}
};
