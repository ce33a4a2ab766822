/*
 * Plays a clip through the shared Audio device and remembers just the channel it was given. It
 * passes itself as the owner with each call, so a channel that has since gone to another source is
 * left alone.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/AudioClip.h"

namespace engine {

// A source that was never created (its object stayed inactive) may still have been played.
AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    float volume = m_mute ? 0.0f : m_volume;
    // Zero extra rounds means the clip is heard once. A failed start stores -1, the same as being
    // stopped.
    m_channel = clip->stream() ? Audio::PlayStream(this, clip->stream(), loop ? -1 : 0, volume)
                               : Audio::Play(this, clip->chunk(), loop ? -1 : 0, volume);
}

void AudioSource::Stop() {
    Audio::Stop(this, m_channel);
    m_channel = -1;
}

bool AudioSource::isPlaying() const {
    return Audio::IsPlaying(this, m_channel);
}

// Muting leaves m_volume untouched: at 0.6 it sends 0, and unmuting sends 0.6 again.
void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    Audio::SetVolume(this, m_channel, m_mute ? 0.0f : m_volume);
}

}  // namespace engine
