#include "scenes/AudioTemplate.h"

#include "audio/MusicController.h"
#include "audio/SoundsController.h"
#include "engine/AudioSource.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

AudioObjects BuildAudio(engine::Scene& scene, const std::string& musicClip) {
    AudioObjects made;
    if (!musicClip.empty()) {
        engine::GameObject* music = scene.CreateGameObject("Music");
        // The player first: it mutes the source before the source starts the music, so a
        // player who switched the music off never hears its first moment.
        made.music = music->AddComponent<MusicController>();
        auto* source = music->AddComponent<engine::AudioSource>();
        source->clip = engine::Resources::LoadAudioStream(musicClip);
        source->loop = true;
        source->playOnAwake = true;
    }
    engine::GameObject* sounds = scene.CreateGameObject("Sounds");
    sounds->AddComponent<engine::AudioSource>();
    made.sounds = sounds->AddComponent<SoundsController>();
    made.sounds->click = engine::Resources::LoadAudioClip("sounds/click");
    made.sounds->coins = engine::Resources::LoadAudioClip("sounds/coins");
    return made;
}
