#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, opened when the game first wants sound instead of when the program starts. The
// mixer brings its codec libraries and theirs (some forty shared libraries here: MIDI synthesis,
// tracker modules, FLAC, MP3, Opus), which the system would otherwise load, relocate and
// initialise before the first line of the game runs; a headless run never makes a sound and
// never pays for them. Only the calls the game makes are listed. The library is kept open
// until the program ends.
struct MixerLibrary {
    // The mixer, opened on the first call; nullptr (and `error` says why) when it cannot be.
    static const MixerLibrary* Open(std::string& error);
    // The mixer when it has been opened, else nullptr.
    static const MixerLibrary* Opened();

    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_MusicDuration) MusicDuration;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_ExpireChannel) ExpireChannel;
    decltype(&Mix_RegisterEffect) RegisterEffect;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_ResumeMusic) ResumeMusic;
};

}  // namespace engine
