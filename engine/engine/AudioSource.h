#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time for its object: music, sound effects.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // starts the clip when the object is created

    // Plays the clip from its start; whatever this source still played stops.
    void Play();
    void Stop();
    bool isPlaying() const;

    // A muted source keeps playing silently, so it is heard again from where it has got to.
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // 0..1

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyVolume();
    int m_channel = -1;
    bool m_mute = false;
    float m_volume = 1;
};

}  // namespace engine
