#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/MixerLibrary.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kDummyChunkSize = 256;
constexpr int kFirstChannels = 16;
// A stopped sound fades out over a few milliseconds, sample by sample: cut off mid-wave it
// would click. Its channel is halted once the fade is surely through the device's buffer.
constexpr int kStopFadeFrames = 441;  // 10 ms
constexpr int kStopHaltMs = 80;

struct State {
    bool open = false;
    bool wanted = true;
    SDL_AudioDeviceID device = 0;  // the device SDL_mixer opened
    bool held = false;             // its thread is held still while the game is paused
    int deviceChannels = 2;
    std::vector<const void*> owners;    // who started the sound on each channel
    const void* streamOwner = nullptr;  // who started the music stream
    bool mixerMissing = false;          // SDL_mixer could not be opened
};
State& S() {
    static State state;
    return state;
}

// Called only once the mixer is open: every call below comes after Audio::Init opened it.
const MixerLibrary& Mix() {
    return *MixerLibrary::Opened();
}

// The fade of one stopped channel, run by SDL_mixer on its audio thread.
struct FadeOut {
    int channels = 2;
    int framesLeft = kStopFadeFrames;
};

void FadeOutEffect(int /*channel*/, void* stream, int length, void* data) {
    auto* fade = static_cast<FadeOut*>(data);
    auto* samples = static_cast<std::int16_t*>(stream);
    int frames = length / int(sizeof(std::int16_t)) / fade->channels;
    for (int f = 0; f < frames; ++f) {
        float gain = float(std::max(fade->framesLeft, 0)) / kStopFadeFrames;
        for (int c = 0; c < fade->channels; ++c, ++samples)
            *samples = std::int16_t(float(*samples) * gain);
        if (fade->framesLeft > 0) --fade->framesLeft;
    }
}

void FadeOutDone(int /*channel*/, void* data) {
    std::unique_ptr<FadeOut> finished(static_cast<FadeOut*>(data));
}

void FadeOutAndHalt(int channel) {
    if (Mix().Volume(channel, -1) == 0) {  // silent already
        Mix().HaltChannel(channel);
        return;
    }
    auto fade = std::make_unique<FadeOut>();
    fade->channels = S().deviceChannels;
    if (Mix().RegisterEffect(channel, FadeOutEffect, FadeOutDone, fade.get()) == 0) {
        Mix().HaltChannel(channel);
        return;
    }
    fade.release();  // SDL_mixer hands it back to FadeOutDone when the channel halts
    Mix().ExpireChannel(channel, kStopHaltMs);
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Nobody hears the dummy driver, and SDL waits two of its buffers when it closes: a short
    // buffer makes the exit of a silent run without a window quick. A window keeps a player's
    // buffer even there: a short one wakes the mixer four times as often for the same sound.
    const char* driver = SDL_GetCurrentAudioDriver();
    bool quickToClose =
        driver && std::string_view(driver) == "dummy" && SDL_WasInit(SDL_INIT_VIDEO) == 0;
    int chunk = quickToClose ? kDummyChunkSize : kChunkSize;
    if (Mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, chunk) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int ToMixVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Owns(const void* owner, int channel) {
    if (channel == Audio::kStream) return S().open && S().streamOwner == owner;
    return S().open && channel >= 0 && channel < int(S().owners.size()) &&
           S().owners[channel] == owner;
}

// A free channel, its volume set before the sound starts, so that a muted source is never
// heard for a moment. Every channel busy: double them rather than cut a sound short.
int PlayOnFreeChannel(Mix_Chunk* chunk, int loops, int volume) {
    int channel = Mix().GroupAvailable(-1);
    if (channel < 0) {
        int count = Mix().AllocateChannels(-1);
        Mix().AllocateChannels(count * 2);
        S().owners.resize(std::size_t(count) * 2, nullptr);
        channel = Mix().GroupAvailable(-1);
    }
    if (channel < 0) return -1;
    Mix().Volume(channel, volume);
    return Mix().PlayChannel(channel, chunk, loops);
}

// SDL_mixer does not say which device it opened; it is the only one the game opens.
SDL_AudioDeviceID OpenedDevice() {
    constexpr SDL_AudioDeviceID kMostDevices = 16;
    for (SDL_AudioDeviceID id = 1; id <= kMostDevices; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// A paused game makes no sound, yet SDL's sound thread would go on waking for every buffer to
// mix silence. Holding the device's lock stops it at its next buffer until the game resumes,
// as SDL itself does on a phone whose app goes to the background (where it holds the lock
// already, so the game leaves it to SDL there). The lock is the main thread's own (SDL's
// locks nest), so SDL_mixer's calls from the game still go through while it is held.
void HoldSoundThread(bool hold) {
#if !defined(__ANDROID__)
    if (hold == S().held || S().device == 0) return;
    if (hold)
        SDL_LockAudioDevice(S().device);
    else
        SDL_UnlockAudioDevice(S().device);
    S().held = hold;
#else
    (void)hold;
#endif
}

// The environment can name the driver too; only an override replaces it.
void UseDummyDriver() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace

bool Audio::Init() {
    if (S().open) return true;
    if (!S().wanted) return false;
    std::string error;
    if (!MixerLibrary::Open(error)) {
        if (!S().mixerMissing) Log::Error("Sound is unavailable: " + error);
        S().mixerMissing = true;  // said once
        return false;
    }
    Mix().Init(MIX_INIT_OGG);
    if (!OpenDevice()) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        UseDummyDriver();
        if (!OpenDevice()) {
            Log::Error(std::string("Sound is unavailable: ") + SDL_GetError());
            return false;
        }
    }
    S().open = true;
    S().device = OpenedDevice();
    SDL_ClearError();  // the ids tried before the device's own were not devices
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix().QuerySpec(&frequency, &format, &channels)) S().deviceChannels = channels;
    S().owners.assign(std::size_t(Mix().AllocateChannels(kFirstChannels)), nullptr);
    return true;
}

void Audio::SetWanted(bool wanted) {
    S().wanted = wanted;
}

bool Audio::isWanted() {
    return S().wanted;
}

void Audio::Shutdown() {
    S().wanted = true;
    if (!S().open) return;
    HoldSoundThread(false);  // closing waits for the sound thread to end
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    S().streamOwner = nullptr;
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    S().open = false;
    S().device = 0;
    S().owners.clear();
    // A device that failed once may be there at the next start of sound (a headset plugged
    // in): the dummy driver stands in only until sound is shut.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool Audio::isOpen() {
    return S().open;
}

std::string Audio::driverName() {
    const char* name = S().open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

int Audio::Play(const void* owner, Mix_Chunk* chunk, int loops, float volume) {
    if (!S().open || !chunk) return -1;
    int channel = PlayOnFreeChannel(chunk, loops, ToMixVolume(volume));
    if (channel < 0) {
        Log::Warning(std::string("A sound could not be played: ") + Mix_GetError());
        return -1;
    }
    if (channel >= int(S().owners.size())) S().owners.resize(std::size_t(channel) + 1, nullptr);
    S().owners[channel] = owner;
    return channel;
}

int Audio::PlayStream(const void* owner, Mix_Music* stream, int loops, float volume) {
    if (!S().open || !stream) return -1;
    Mix().HaltMusic();
    Mix().VolumeMusic(ToMixVolume(volume));
    if (Mix().PlayMusic(stream, loops < 0 ? -1 : loops + 1) != 0) {
        Log::Warning(std::string("Music could not be played: ") + Mix_GetError());
        S().streamOwner = nullptr;
        return -1;
    }
    S().streamOwner = owner;
    return kStream;
}

void Audio::Stop(const void* owner, int channel) {
    if (!Owns(owner, channel)) return;
    if (channel == kStream) {
        Mix().HaltMusic();
        S().streamOwner = nullptr;
        return;
    }
    FadeOutAndHalt(channel);
    S().owners[channel] = nullptr;
}

bool Audio::IsPlaying(const void* owner, int channel) {
    if (!Owns(owner, channel)) return false;
    return channel == kStream ? Mix().PlayingMusic() != 0 : Mix().Playing(channel) != 0;
}

int Audio::SoundsPlaying() {
    int playing = 0;
    for (int channel = 0; channel < int(S().owners.size()); ++channel)
        if (S().owners[channel] && Mix().Playing(channel)) ++playing;
    if (S().open && S().streamOwner && Mix().PlayingMusic()) ++playing;
    return playing;
}

void Audio::SetVolume(const void* owner, int channel, float volume) {
    if (!Owns(owner, channel)) return;
    if (channel == kStream)
        Mix().VolumeMusic(ToMixVolume(volume));
    else
        Mix().Volume(channel, ToMixVolume(volume));
}

void Audio::PauseAll(bool paused) {
    if (!S().open) return;
    if (paused) {
        Mix().Pause(-1);
        Mix().PauseMusic();
        HoldSoundThread(true);
    } else {
        HoldSoundThread(false);
        Mix().Resume(-1);
        Mix().ResumeMusic();
    }
}

}  // namespace engine
