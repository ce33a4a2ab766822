#pragma once
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The sound device shared by every audio source. Without a device (a server, a test run) it
// opens SDL's dummy driver instead, so that sounds "play" silently and the game goes on.
class Audio {
public:
    // Opens the device (again a no-op when open); false when not even the dummy driver opens,
    // or when sound is not wanted.
    static bool Init();
    // Whether the run wants sound at all. A headless run does not, unless SDL_AUDIODRIVER names
    // a driver (the sound check records with the disk driver): then no device opens (its
    // thread would only slow the run and its exit), clips load as nothing and play nothing.
    static void SetWanted(bool wanted);
    static bool isWanted();
    // Stops every sound and closes the device; sound is wanted again afterwards.
    static void Shutdown();
    static bool isOpen();
    // The SDL driver in use ("dummy" when there was no device); empty when closed.
    static std::string driverName();

    // Plays a chunk for an owner (an audio source) on a free channel, looping `loops` extra
    // times (-1 forever), at a volume 0..1; returns the channel, or -1 when nothing plays.
    static int Play(const void* owner, Mix_Chunk* chunk, int loops, float volume);
    // Streams music for an owner, looping `loops` extra times (-1 forever); one stream plays at
    // a time, so another owner's stream stops. Returns Audio::kStream, or -1.
    static int PlayStream(const void* owner, Mix_Music* stream, int loops, float volume);
    static constexpr int kStream = 1 << 20;  // the "channel" of the stream
    // Stops the channel if the owner still holds it; the sound fades out within 10 ms rather
    // than click, and the channel is free for others a moment later.
    static void Stop(const void* owner, int channel);
    // Whether the owner's sound still plays on that channel.
    static bool IsPlaying(const void* owner, int channel);
    // How many sounds their sources still play (stopped ones fading out are not counted).
    static int SoundsPlaying();
    static void SetVolume(const void* owner, int channel, float volume);
    // Pauses or resumes every channel (the application went to the background and back). While
    // paused the device's sound thread is held still, so a paused game costs it nothing.
    static void PauseAll(bool paused);
};

}  // namespace engine
