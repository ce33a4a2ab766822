// The two players of sound: the switches mute only their own kind, the sound effects follow
// clicks, coins and taps, and a new sound replaces the current one after a short pause.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "audio/MusicController.h"
#include "audio/SoundsController.h"
#include "core/ConstPlayerPrefsKeys.h"
#include "core/InteractableComponent.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "inventory/InventoryController.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"
#include "support/ControllerScene.h"
#include "support/FrameDriver.h"
#include "ui/UIDefaultButton.h"
#include "ui/UIDefaultToggle.h"
#include "ui/UIMenuView.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A 16-bit mono WAV of a quiet tone, long enough that it still plays when a test looks.
void WriteToneWav(const std::string& path, float hz, float seconds = 5) {
    const int rate = 22050;
    // Five seconds give 110250 samples, or 220500 bytes of sound data.
    auto samples = std::uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as WAV numbers are stored: 22050 is 0x5622, so in four bytes
    // it becomes 22 56 00 00.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(char((v >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    // This size leaves out the first 8 of the 44 header bytes, hence 36 plus two bytes per sample:
    // 220536 for five seconds.
    put(36 + samples * 2, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    // Bytes per second, 44100 here; the next two fields are the bytes per sample and the bits per
    // sample, and must agree with it.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out << "data";
    put(samples * 2, 4);
    // The peak of 3000 is about a tenth of the 16-bit range. The value goes through the signed
    // type first because converting a negative floating-point number straight to an unsigned one
    // is undefined.
    for (std::uint32_t i = 0; i < samples; ++i)
        put(std::uint16_t(std::int16_t(3000 * std::sin(6.2831853 * hz * i / rate))), 2);
}

// A sound is heard when its source plays it unmuted.
bool Hears(const AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
    // The clip is compared by pointer, so a test must pass the very object it gave to the player.
    // A muted source can be playing and still not be heard.
    return source->isPlaying() && !source->mute() && source->clip == clip;
}

// The main scene's controller object (for the inventory's money events) with the music and
// the sound effects players beside it, set up as the scene sets them up.
class AudioPlayersTest : public ::testing::Test {
protected:
    // A failed assertion in here keeps the test body from running, so the tests can use the clips
    // without checking them.
    void SetUp() override {
        ASSERT_TRUE(engine::Audio::Init());
        for (const char* name : {"click", "coins", "music", "fridge", "purr"})
            WriteToneWav(room.dataDir + "/" + name + ".wav", 200.0f + 100.0f * float(clips.size()));
        // The tests pick clips by index, so a new name belongs at the end of the list.
        for (const char* name : {"click", "coins", "music", "fridge", "purr"})
            clips.push_back(AudioClip::Load(room.dataDir + "/" + name + ".wav"));
        for (const auto& clip : clips)
            ASSERT_TRUE(clip);
    }
    void TearDown() override {
        // The scene goes first, so that its sources are destroyed while the audio is still up. One
        // test has already unloaded the scene by then, so this call may be the second.
        room.scene.Unload();
        engine::Audio::Shutdown();
    }

    // Builds the two players, reading the switches as they are stored now.
    void BuildPlayers() {
        engine::BuildScope build(room.scene);
        engine::GameObject* musicObject = room.scene.CreateGameObject("Music");
        music = musicObject->AddComponent<MusicController>();
        musicSource = musicObject->AddComponent<AudioSource>();
        musicSource->clip = clips[2];
        musicSource->loop = true;
        musicSource->playOnAwake = true;
        engine::GameObject* soundsObject = room.scene.CreateGameObject("Sounds");
        soundsSource = soundsObject->AddComponent<AudioSource>();
        sounds = soundsObject->AddComponent<SoundsController>();
        sounds->click = clips[0];
        sounds->coins = clips[1];
    }
    // To be called before BuildPlayers, which is when the stored values count. A test that flips a
    // switch later invokes the UIMenuView events instead.
    void SetSwitches(bool sound, bool music) {
        Save::Prefs()->SetBool(ConstPlayerPrefsKeys::SoundOn, sound);
        Save::Prefs()->SetBool(ConstPlayerPrefsKeys::MusicOn, music);
    }
    // Runs frames until the sound effects player has started what was asked for.
    void SettleSounds() { room.Frame(0.06f); }

    ControllerScene room;
    std::vector<std::shared_ptr<AudioClip>> clips;  // click, coins, music, fridge, purr
    MusicController* music = nullptr;
    SoundsController* sounds = nullptr;
    AudioSource* musicSource = nullptr;
    AudioSource* soundsSource = nullptr;
};

// The three requests use three different clips, so a clip found on the source can only come from
// the latest request. That shows the muted player still takes requests, while Hears shows that
// none of them sounds.
TEST_F(AudioPlayersTest, WithSoundOffTheMusicIsHeardAndNoEffectIs) {
    SetSwitches(/*sound=*/false, /*music=*/true);
    BuildPlayers();
    room.Frame();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Hears(musicSource, clips[2]));
    EXPECT_FALSE(sounds->IsPlaying());

    // A null button stands for a press that brings no sound of its own, so the default click is
    // expected.
    UIDefaultButton::OnClick.Invoke(nullptr);
    SettleSounds();
    EXPECT_EQ(soundsSource->clip, clips[0]) << "a muted player still plays its click";
    EXPECT_FALSE(Hears(soundsSource, clips[0]));
    room.inventory->AddGold(3);
    // The click is a five-second tone and is still playing, muted, so the coins have to wait out
    // the pause before they replace it.
    SettleSounds();
    EXPECT_EQ(soundsSource->clip, clips[1]);
    EXPECT_FALSE(Hears(soundsSource, clips[1]));
    InteractableComponent::OnSoundTriggeredByInteraction.Invoke(clips[3]);
    SettleSounds();
    EXPECT_EQ(soundsSource->clip, clips[3]);
    EXPECT_FALSE(Hears(soundsSource, clips[3]));
    EXPECT_TRUE(Hears(musicSource, clips[2])) << "the effects never touch the music";
}

TEST_F(AudioPlayersTest, EachSwitchMutesOnlyItsOwnPlayerAndTheMusicRunsOnSilently) {
    SetSwitches(true, true);
    BuildPlayers();
    room.Frame();
    // The source is idle, so the sound starts within the call and can be checked without running a
    // frame.
    sounds->PlayGivenSound(clips[4]);
    ASSERT_TRUE(Hears(soundsSource, clips[4]));

    UIMenuView::OnSwitchMusic.Invoke(false);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(musicSource->mute());
    EXPECT_TRUE(musicSource->isPlaying()) << "muting does not stop the music";
    EXPECT_TRUE(Hears(soundsSource, clips[4])) << "the effects are left as they were";
    // Lets the music run on while muted. The purr lasts five seconds, so it is still there for the
    // checks at the end.
    room.Frame(1.0f);
    UIMenuView::OnSwitchMusic.Invoke(true);
    EXPECT_TRUE(Hears(musicSource, clips[2]));

    UIMenuView::OnSwitchSound.Invoke(false);
    EXPECT_TRUE(soundsSource->mute());
    EXPECT_TRUE(Hears(musicSource, clips[2]));
    UIMenuView::OnSwitchSound.Invoke(true);
    // The same clip is heard again without a new request, so the switch had only muted it.
    EXPECT_TRUE(Hears(soundsSource, clips[4]));
}

TEST_F(AudioPlayersTest, GoldAndGemsChangesPlayTheCoinsAndAChangeOfNothingPlaysNothing) {
    SetSwitches(true, true);
    BuildPlayers();
    room.Frame();
    room.inventory->AddGold(0);
    room.inventory->AddGems(0);
    // The wait covers the pause as well, so a sound that merely started late would be caught.
    SettleSounds();
    EXPECT_FALSE(soundsSource->isPlaying());
    room.inventory->AddGold(-2);
    EXPECT_TRUE(Hears(soundsSource, clips[1])) << "a payment rings too";
    // Silences the coins of the payment: otherwise they would pass for those of the gem. It also
    // leaves the source idle, so the next sound starts at once and needs no wait.
    soundsSource->Stop();
    room.inventory->AddGems(1);
    EXPECT_TRUE(Hears(soundsSource, clips[1]));
}

// A button plays its own sound or the default click; a toggle always plays the click.
TEST_F(AudioPlayersTest, ButtonsAndTogglesClick) {
    SetSwitches(true, true);
    BuildPlayers();
    engine::ui::Button *plain = nullptr, *own = nullptr;
    engine::ui::Toggle* toggle = nullptr;
    {
        engine::BuildScope build(room.scene);
        engine::GameObject* a = room.scene.CreateGameObject("Plain");
        plain = a->AddComponent<engine::ui::Button>();
        a->AddComponent<UIDefaultButton>();
        engine::GameObject* b = room.scene.CreateGameObject("Own");
        own = b->AddComponent<engine::ui::Button>();
        b->AddComponent<UIDefaultButton>()->clickSound = clips[4];
        engine::GameObject* c = room.scene.CreateGameObject("Toggle");
        toggle = c->AddComponent<engine::ui::Toggle>();
        c->AddComponent<UIDefaultToggle>();
    }
    room.Frame();
    struct Case {
        std::function<void()> press;
        std::shared_ptr<AudioClip> heard;
    };
    // The first button has no sound set and falls back to the click, the second brings its own.
    // The toggle is tried in both directions.
    const Case cases[] = {
        {[&] { plain->onClick.Invoke(); }, clips[0]},
        {[&] { own->onClick.Invoke(); }, clips[4]},
        {[&] { toggle->SetIsOn(false); }, clips[0]},
        {[&] { toggle->SetIsOn(true); }, clips[0]},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Needed for the last two cases above all: both expect the click, and one left over from
        // the case before would hide a toggle that made no sound. An idle source also plays the
        // new sound at once.
        soundsSource->Stop();
        cases[i].press();
        EXPECT_TRUE(Hears(soundsSource, cases[i].heard)) << "case " << i;
    }
}

TEST_F(AudioPlayersTest, ANewSoundReplacesThePlayingOneFiftyMillisecondsAfterItsRequest) {
    SetSwitches(true, true);
    BuildPlayers();
    room.Frame();
    sounds->PlayGivenSound(clips[3]);
    EXPECT_TRUE(Hears(soundsSource, clips[3])) << "nothing was playing: at once";
    // Puts the second request in a later frame than the first, so the pause cannot be measured
    // from the first one.
    room.Frame(0.01f);
    sounds->PlayGivenSound(clips[4]);
    room.Frame(0.045f);
    EXPECT_TRUE(Hears(soundsSource, clips[3])) << "0.045 s after the second request";
    room.Frame(0.01f);
    EXPECT_TRUE(Hears(soundsSource, clips[4])) << "0.055 s after the second request";

    // Of several requests in one frame the last is heard.
    sounds->PlayGivenSound(clips[0]);
    sounds->PlayGivenSound(clips[1]);
    // The purr is playing at this point, so hearing the fridge afterwards proves that this request
    // won over the two before it.
    sounds->PlayGivenSound(clips[3]);
    room.Frame(0.06f);
    EXPECT_TRUE(Hears(soundsSource, clips[3]));
}

TEST_F(AudioPlayersTest, LeavingTheSceneTakesBackEverySubscription) {
    SetSwitches(true, true);
    // The events are static and may have listeners from elsewhere, so the counts are compared with
    // these starting values and not with zero.
    std::size_t clicks = UIDefaultButton::OnClick.Count();
    std::size_t music = UIMenuView::OnSwitchMusic.Count();
    std::size_t taps = InteractableComponent::OnSoundTriggeredByInteraction.Count();
    BuildPlayers();
    // No frame has run since BuildPlayers, so the players must have registered while they were
    // being built.
    EXPECT_EQ(SoundsController::_, sounds);
    EXPECT_EQ(UIMenuView::OnSwitchMusic.Count(), music + 2);
    room.scene.Unload();
    EXPECT_EQ(SoundsController::_, nullptr);
    EXPECT_EQ(UIDefaultButton::OnClick.Count(), clicks);
    EXPECT_EQ(UIMenuView::OnSwitchMusic.Count(), music);
    EXPECT_EQ(InteractableComponent::OnSoundTriggeredByInteraction.Count(), taps);
    // Nothing is expected of these two calls except that they return: a listener left behind would
    // be called on a destroyed player.
    UIDefaultButton::OnClick.Invoke(nullptr);  // reaches no destroyed player
    InventoryController::OnGoldAmountChange.Invoke();
}

}  // namespace
