#pragma once
#include <string>

class MusicController;
class SoundsController;
namespace engine {
class Scene;
}

// A scene's two players of sound, as the editor would have set them up.
struct AudioObjects {
    MusicController* music = nullptr;    // none when the scene has no music
    SoundsController* sounds = nullptr;  // clicks, coins, tapped things
};

// The sound effects player with the default click and the coins, and, when a music clip is
// named, the music player looping it from the start of the scene.
AudioObjects BuildAudio(engine::Scene& scene, const std::string& musicClip = "");
