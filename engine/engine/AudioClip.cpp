/*
 * Turns a sound path into a shared clip that owns one mixer handle, either a decoded chunk or an
 * open stream, and frees it with the last holder. Both loaders check that sound is wanted and then
 * open the device, in that order, because the mixer calls here rely on the library being open. The
 * length is worked out once, on construction.
 */
#include "engine/AudioClip.h"

#include <SDL.h>

#include <filesystem>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/MixerLibrary.h"

namespace engine {

namespace {
// Clips exist only once Audio::Init has opened the mixer.
const MixerLibrary& Mix() {
    return *MixerLibrary::Opened();
}

// The chunk's bytes are in the device's format, so the opened spec gives the bytes per second. The
// length is 0 when that spec cannot be read.
float LengthOf(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix().QuerySpec(&frequency, &format, &channels) || frequency <= 0) return 0;
    // 16-bit stereo makes 2 x 2 = 4 bytes a frame, so at 44100 Hz a chunk of 176400 bytes lasts 1
    // second.
    int frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return frameBytes > 0 ? float(chunk->alen) / float(frameBytes) / float(frequency) : 0;
}
}  // namespace

AudioClip::AudioClip(Key, std::string name, Mix_Chunk* chunk)
    : m_name(std::move(name)), m_chunk(chunk), m_length(LengthOf(chunk)) {}

AudioClip::AudioClip(Key, std::string name, Mix_Music* stream)
    : m_name(std::move(name)), m_stream(stream), m_length(float(Mix().MusicDuration(stream))) {}

// SDL_mixer stops whatever still plays the chunk or the stream before freeing it.
AudioClip::~AudioClip() {
    // Each constructor sets one handle; the other keeps its null default.
    if (m_chunk) Mix().FreeChunk(m_chunk);
    if (m_stream) Mix().FreeMusic(m_stream);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!Audio::isWanted()) return nullptr;  // a run without sound plays nothing
    if (!Audio::Init()) {
        Log::Error("Cannot load sound " + path + ": no sound device");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix().LoadWAV(path.c_str());
    if (!chunk) {
        Log::Error("Cannot load sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    // The name drops folder and extension: "sfx/door.wav" becomes "door".
    std::string name = std::filesystem::path(path).stem().string();
    return std::make_shared<AudioClip>(Key{}, std::move(name), chunk);
}

std::shared_ptr<AudioClip> AudioClip::LoadStream(const std::string& path) {
    if (!Audio::isWanted()) return nullptr;  // a run without sound plays nothing
    if (!Audio::Init()) {
        Log::Error("Cannot load sound " + path + ": no sound device");
        return nullptr;
    }
    Mix_Music* stream = Mix().LoadMUS(path.c_str());
    if (!stream) {
        Log::Error("Cannot load sound " + path + ": " + Mix_GetError());
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    return std::make_shared<AudioClip>(Key{}, std::move(name), stream);
}

}  // namespace engine
