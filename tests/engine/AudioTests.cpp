// Sound on SDL_mixer: the device (the dummy driver in tests), clips, and audio sources that
// play, stop, loop and mute.
#include <SDL_mixer.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <future>
#include <thread>

#include "RenderTestKit.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// A mono 16-bit WAV of a tone.
std::string ToneWav(float seconds, int rate = 22050) {
    auto samples = std::uint32_t(seconds * float(rate));
    std::string wav;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += char((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](std::uint16_t v) {
        wav += char(v & 0xff);
        wav += char(v >> 8);
    };
    wav += "RIFF";
    put32(36 + samples * 2);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(std::uint32_t(rate));
    put32(std::uint32_t(rate) * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(std::uint16_t(std::int16_t(8000 * std::sin(6.2831853 * 440 * i / rate))));
    return wav;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Audio::Init()); }
    void TearDown() override { Audio::Shutdown(); }
};

TEST_F(AudioTest, OpensTheDummyDriverWhenThatIsAllThereIs) {
    EXPECT_TRUE(Audio::isOpen());
    EXPECT_EQ(Audio::driverName(), "dummy");  // CTest runs with SDL_AUDIODRIVER=dummy
    EXPECT_TRUE(Audio::Init());               // again: no change
}

TEST(Audio, FallsBackToTheDummyDriverWhenTheDeviceCannotOpen) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    ASSERT_TRUE(Audio::Init());
    EXPECT_EQ(Audio::driverName(), "dummy");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("No sound device")) << log.Lines()[0].text;
    Audio::Shutdown();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, LoadsWavAndOggClips) {
    test::TempAssets assets;
    assets.Write("sounds/tone.wav", ToneWav(0.5f));
    auto tone = engine::Resources::LoadAudioClip("sounds/tone");
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->name(), "tone");
    EXPECT_NEAR(tone->length(), 0.5f, 0.01f);
    // The shipped music is one loop of 32 bars at 96 beats a minute.
    auto music = AudioClip::Load(std::string(QUILLO_SOURCE_DIR) + "/assets/sounds/music.ogg");
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->length(), 80.0f, 0.01f);
}

TEST_F(AudioTest, UnreadableSoundsAreReportedByNameAndYieldNothing) {
    test::TempAssets assets;
    std::string path = assets.Write("sounds/noise.wav", "RIFF but not really");
    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Cannot load sound " + path))
        << log.Lines()[0].text;
}

// A run that wants no sound (headless, no driver named) opens no device: its clips load as
// nothing, without an error, and its sources play nothing. Afterwards sound is wanted again.
TEST(Audio, ARunWithoutSoundOpensNoDeviceAndLoadsNoClips) {
    test::TempAssets assets;
    assets.Write("sounds/tone.wav", ToneWav(0.5f));
    Audio::SetWanted(false);
    engine::LogCapture log;
    EXPECT_FALSE(Audio::Init());
    EXPECT_FALSE(Audio::isOpen());
    EXPECT_EQ(engine::Resources::LoadAudioClip("sounds/tone"), nullptr);
    test::SceneWithCamera s;
    auto* source = s.scene.CreateGameObject("music")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(Audio::isOpen());
    EXPECT_TRUE(log.Lines().empty());
    Audio::Shutdown();
    EXPECT_TRUE(Audio::isWanted());
    ASSERT_TRUE(Audio::Init());
    EXPECT_NE(AudioClip::Load(assets.Path("sounds/tone.wav")), nullptr);
    Audio::Shutdown();
}

// Channels that play with their volume at zero.
int SilentPlayingChannels() {
    int silent = 0;
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
        if (Mix_Playing(c) && Mix_Volume(c, -1) == 0) ++silent;
    return silent;
}

struct Speaker {
    test::SceneWithCamera s;
    AudioSource* source(const char* name) {
        return s.scene.CreateGameObject(name)->AddComponent<AudioSource>();
    }
};

TEST_F(AudioTest, ASourcePlaysStopsAndLoops) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    Speaker speaker;
    AudioSource* music = speaker.source("music");
    EXPECT_FALSE(music->isPlaying());
    music->Play();  // no clip: nothing
    EXPECT_FALSE(music->isPlaying());
    music->clip = engine::Resources::LoadAudioClip("sounds/long");
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio::SoundsPlaying(), 1);
    music->Play();  // from the start again, still one sound
    EXPECT_EQ(Audio::SoundsPlaying(), 1);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Audio::SoundsPlaying(), 0);
}

TEST_F(AudioTest, MutingSilencesWithoutStopping) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    Speaker speaker;
    AudioSource* music = speaker.source("music");
    music->clip = engine::Resources::LoadAudioClip("sounds/long");
    music->Play();
    music->SetMute(true);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SilentPlayingChannels(), 1);
    music->SetMute(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(SilentPlayingChannels(), 0);
    // Muted before it plays, it starts silent.
    music->SetMute(true);
    music->Play();
    EXPECT_EQ(SilentPlayingChannels(), 1);
}

TEST_F(AudioTest, SourcesKeepToTheirOwnSoundsAndStopWithTheirObject) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    auto clip = engine::Resources::LoadAudioClip("sounds/long");
    Speaker speaker;
    AudioSource* music = speaker.source("music");
    AudioSource* effects = speaker.source("effects");
    music->clip = effects->clip = clip;
    music->Play();
    effects->Play();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(effects->isPlaying());
    speaker.s.scene.Destroy(&effects->gameObject());
    speaker.s.Frames(1);
    EXPECT_EQ(Audio::SoundsPlaying(), 0);
}

// Music is streamed: one stream at a time, muted without stopping, and stopped by its owner.
TEST_F(AudioTest, AStreamedClipPlaysOneAtATimeAndMutesWithoutStopping) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    auto stream = engine::Resources::LoadAudioStream("sounds/long");
    ASSERT_TRUE(stream && stream->stream());
    EXPECT_NEAR(stream->length(), 10.0f, 0.01f);
    EXPECT_NE(stream, engine::Resources::LoadAudioClip("sounds/long")) << "kept apart";
    Speaker speaker;
    AudioSource* room = speaker.source("room music");
    AudioSource* other = speaker.source("other music");
    room->clip = other->clip = stream;
    room->loop = true;
    room->SetMute(true);
    room->Play();
    EXPECT_TRUE(room->isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "muted from its first moment";
    room->SetMute(false);
    EXPECT_TRUE(room->isPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    other->Play();
    EXPECT_FALSE(room->isPlaying()) << "the other stream took over";
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(Audio::SoundsPlaying(), 1);
    room->Stop();  // no longer its stream: nothing happens
    EXPECT_TRUE(other->isPlaying());
    other->Stop();
    EXPECT_EQ(Audio::SoundsPlaying(), 0);
}

TEST_F(AudioTest, ASourceCanStartWithItsObject) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    Speaker speaker;
    engine::GameObject* o = speaker.s.scene.CreateGameObject("music");
    engine::AudioSource* music = nullptr;
    {
        engine::BuildScope build(speaker.s.scene);
        music = o->AddComponent<AudioSource>();
        music->clip = engine::Resources::LoadAudioClip("sounds/long");
        music->playOnAwake = true;
    }
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, ManySoundsAtOnceAllPlay) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(5));
    auto clip = engine::Resources::LoadAudioClip("sounds/long");
    Speaker speaker;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(speaker.source("voice"));
        sources.back()->clip = clip;
        sources.back()->Play();
    }
    for (AudioSource* s : sources)
        EXPECT_TRUE(s->isPlaying());
}

// The sound device's id: the only device open.
SDL_AudioDeviceID OpenDevice() {
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

// Whether another thread (SDL's sound thread, say) can take the device's lock now; when it
// cannot, it is left waiting and gets it once the lock is given up.
bool OthersCanMix(SDL_AudioDeviceID device, std::thread& waiter) {
    auto locked = std::make_shared<std::promise<void>>();
    std::future<void> done = locked->get_future();
    waiter = std::thread([device, locked] {
        SDL_LockAudioDevice(device);
        SDL_UnlockAudioDevice(device);
        locked->set_value();
    });
    return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
}

// A game in the background pauses its sound and holds the sound thread still; coming back
// lets it mix again however often the pause was asked, and the sound can close while paused
// (the window closed in the background) without waiting on the held thread.
TEST_F(AudioTest, APauseHoldsTheSoundThreadUntilTheGameResumes) {
    test::TempAssets assets;
    assets.Write("sounds/long.wav", ToneWav(10));
    Speaker speaker;
    AudioSource* music = speaker.source("music");
    music->clip = engine::Resources::LoadAudioClip("sounds/long");
    music->Play();
    SDL_AudioDeviceID device = OpenDevice();
    ASSERT_NE(device, 0u);
    Audio::PauseAll(true);
    Audio::PauseAll(true);  // focus lost, then minimised
    EXPECT_TRUE(music->isPlaying()) << "paused, not stopped";
    music->SetMute(true);  // the game's own calls to the mixer go through while held
    music->SetMute(false);
    Audio::PauseAll(false);
    std::thread waiter;
    EXPECT_TRUE(OthersCanMix(device, waiter)) << "the sound thread is still held";
    waiter.join();
    EXPECT_TRUE(music->isPlaying());

    Audio::PauseAll(true);
    Audio::Shutdown();
    EXPECT_FALSE(Audio::isOpen());
    ASSERT_TRUE(Audio::Init());
    device = OpenDevice();
    EXPECT_TRUE(OthersCanMix(device, waiter)) << "a new device starts unheld";
    waiter.join();
}

}  // namespace
