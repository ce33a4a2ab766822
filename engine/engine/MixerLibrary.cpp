/*
 * Looks up SDL_mixer's functions at run time and keeps them as a table of pointers. The first Open
 * tries the library names in order, binds each listed call and stores the outcome, good or bad, in
 * one static State; later calls to Open and Opened read that state. A table is handed out only
 * when all of its pointers were found.
 */
#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <optional>

namespace engine {

namespace {

// The names SDL_mixer 2 goes by: the one its package installs, then the one a build of it beside
// the game has.
#if defined(_WIN32)
constexpr const char* kNames[] = {"SDL2_mixer.dll"};
#elif defined(__APPLE__)
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.framework/SDL2_mixer"};
#else
constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
#endif

struct State {
    bool tried = false;
    std::optional<MixerLibrary> library;
    std::string error;  // why it could not be opened
};
State& S() {
    static State state;
    return state;
}

// The first name that opens wins. When none does, the error is SDL's latest one, so it speaks of
// the last name tried.
void* LoadLibrary(std::string& error) {
    for (const char* name : kNames)
        if (void* library = SDL_LoadObject(name)) return library;
    error = SDL_GetError();
    return nullptr;
}

template <class Function>
bool Bind(void* library, const char* name, Function& to, std::string& error) {
    to = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!to) error = std::string("SDL_mixer has no ") + name;
    return to != nullptr;
}

std::optional<MixerLibrary> Load(std::string& error) {
    void* library = LoadLibrary(error);
    if (!library) return std::nullopt;
    MixerLibrary m{};
#define QUILLO_BIND(call) Bind(library, "Mix_" #call, m.call, error)
    // The chain stops at the first function that is missing, so `error` names that one.
    const bool bound =
        QUILLO_BIND(Init) && QUILLO_BIND(Quit) && QUILLO_BIND(OpenAudio) &&
        QUILLO_BIND(CloseAudio) && QUILLO_BIND(QuerySpec) && QUILLO_BIND(AllocateChannels) &&
        QUILLO_BIND(GroupAvailable) && QUILLO_BIND(LoadWAV) && QUILLO_BIND(LoadMUS) &&
        QUILLO_BIND(FreeChunk) && QUILLO_BIND(FreeMusic) && QUILLO_BIND(MusicDuration) &&
        QUILLO_BIND(PlayChannel) && QUILLO_BIND(PlayMusic) && QUILLO_BIND(Playing) &&
        QUILLO_BIND(PlayingMusic) && QUILLO_BIND(Volume) && QUILLO_BIND(VolumeMusic) &&
        QUILLO_BIND(HaltChannel) && QUILLO_BIND(HaltMusic) && QUILLO_BIND(ExpireChannel) &&
        QUILLO_BIND(RegisterEffect) && QUILLO_BIND(Pause) && QUILLO_BIND(PauseMusic) &&
        QUILLO_BIND(Resume) && QUILLO_BIND(ResumeMusic);
#undef QUILLO_BIND
    if (bound) return m;
    // The half-filled table is dropped along with the library, so no pointer into unloaded code
    // gets out.
    SDL_UnloadObject(library);
    return std::nullopt;
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& error) {
    State& s = S();
    if (!s.tried) {
        // Set whether or not loading works: after a failure, later calls report the stored error
        // instead of searching again.
        s.tried = true;
        s.library = Load(s.error);
    }
    if (!s.library) error = s.error;
    return Opened();
}

const MixerLibrary* MixerLibrary::Opened() {
    return S().library ? &*S().library : nullptr;
}

}  // namespace engine
