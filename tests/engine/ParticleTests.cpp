// Particle effects: bursts, rates, cycles, stopping, the cap, drawing, and the shipped presets.
#include <nlohmann/json.hpp>
#include "RenderTestKit.h"
#include "engine/Log.h"
#include "engine/ParticlePreset.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"

namespace {

using engine::ParticlePreset;
using engine::ParticleSystem;
using testkit::SceneWithCamera;

// A scene holding one effect built from preset text. The assets are declared before the scene, so
// the scene, which owns the effect that ps points to, is destroyed first.
struct Effect {
    testkit::TempAssets assets;
    SceneWithCamera s;
    ParticleSystem* ps = nullptr;

    explicit Effect(const std::string& presetJson) {
        // Seeding makes the runs repeatable, and both files are written before LoadPreset because
        // the preset names the sprite. The effect is loaded but not started; a test calls Play
        // itself.
        engine::Random::InitState(7);
        assets.Write("art/dot.svg", testkit::SquareSvg("#ff0000"));
        assets.Write("particles/test.json", presetJson);
        ps = s.scene.CreateGameObject("effect")->AddComponent<ParticleSystem>();
        EXPECT_TRUE(ps->LoadPreset("particles/test"));
    }
};

TEST(ParticleSystem, ABurstEmitsItsCountAndAnEffectThatDoesNotLoopEndsByItself) {
    Effect e(R"({"sprites": ["art/dot"], "duration": 0.5, "loop": false,
                 "bursts": [{"time": 0, "count": 5}], "lifetime": 0.3})");
    EXPECT_FALSE(e.ps->isPlaying());
    e.ps->Play();
    // One frame takes the clock to 0.1 s, three more to 0.4 s: past the lifetime of 0.3 but inside
    // the duration of 0.5. Two further frames reach 0.6 s, where the cycle is over.
    e.s.Frames(1, 0.1f);
    EXPECT_EQ(e.ps->particleCount(), 5);
    EXPECT_TRUE(e.ps->isPlaying());
    e.s.Frames(3, 0.1f);  // the burst has died, the cycle still runs
    EXPECT_EQ(e.ps->particleCount(), 0);
    EXPECT_TRUE(e.ps->isPlaying());
    e.s.Frames(2, 0.1f);
    EXPECT_FALSE(e.ps->isEmitting());
    EXPECT_FALSE(e.ps->isPlaying());
    EXPECT_EQ(e.ps->particleCount(), 0);
}

TEST(ParticleSystem, ALoopingEffectRepeatsItsBurstsAndKeepsItsRate) {
    Effect e(R"({"sprites": ["art/dot"], "duration": 0.5, "loop": true, "rate": 10,
                 "bursts": [{"time": 0, "count": 3}], "lifetime": 100})");
    e.ps->Play();
    e.s.Frames(24, 0.05f);  // 1.2 s: bursts at 0, 0.5 and 1.0, and twelve by the rate
    // Three bursts of three make 9, and 10 a second over 1.2 s makes 12. With a lifetime of 100 s
    // none has died; the tolerance of one allows for rounding at the frame borders.
    EXPECT_NEAR(e.ps->particleCount(), 9 + 12, 1);
    // A frame longer than a cycle still fires every burst it spans.
    e.ps->Clear();
    // Clear drops the particles but leaves the clock at 1.2 s. Two frames of a third of a second
    // take it to about 1.87 s, so the burst at 1.5 s falls inside and the one at 2.0 s does not.
    e.s.Frames(1, 1.0f / 3.0f);
    e.s.Frames(1, 1.0f / 3.0f);
    EXPECT_NEAR(e.ps->particleCount(), 3 + 6, 1);  // the burst at 1.5 s, about 6.7 by the rate
}

TEST(ParticleSystem, StopEndsTheEmissionAndLetsTheParticlesPlayOut) {
    Effect e(R"({"sprites": ["art/dot"], "rate": 20, "lifetime": 0.5})");
    e.ps->Play();
    e.s.Frames(10, 0.05f);
    int alive = e.ps->particleCount();
    ASSERT_GT(alive, 5);
    e.ps->Stop();
    EXPECT_FALSE(e.ps->isPlaying());
    e.s.Frames(1, 0.05f);
    EXPECT_GT(e.ps->particleCount(), 0);
    EXPECT_LE(e.ps->particleCount(), alive);
    // With the frame before, this is 0.55 s since Stop, longer than the lifetime, so even the
    // youngest particle is gone.
    e.s.Frames(10, 0.05f);
    EXPECT_EQ(e.ps->particleCount(), 0);
    // Played again, it emits again.
    e.ps->Play();
    e.s.Frames(2, 0.05f);
    EXPECT_GT(e.ps->particleCount(), 0);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    Effect e(R"({"sprites": ["art/dot"], "maxParticles": 4, "bursts": [{"time": 0, "count": 10}],
                 "lifetime": 10})");
    e.ps->Play();
    e.s.Frames(1, 0.1f);
    // The burst of ten has already filled the four places, so the cap must hold for particles
    // asked for directly too.
    e.ps->Emit(3);
    EXPECT_EQ(e.ps->particleCount(), 4);
}

TEST(ParticleSystem, DrawsItsParticlesAroundItsObjectAndFollowsIt) {
    Effect e(R"({"sprites": ["art/dot"], "bursts": [{"time": 0, "count": 3}], "lifetime": 10,
                 "speed": 0, "size": 1, "loop": false, "duration": 5})");
    e.ps->gameObject().transform().SetPosition({2, 0});
    e.ps->Play();
    e.s.Frames(1, 0.1f);
    e.s.Draw();
    // x = 2 shows at pixel 70 and x = -2 at pixel 30, ten pixels a unit around 50. Speed 0 keeps
    // the one-unit sprites on the object.
    EXPECT_TRUE(testkit::Near(e.s.Pixel(70, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(testkit::Near(e.s.Pixel(30, 50), {0, 0, 0, 255}));
    e.ps->gameObject().transform().SetPosition({-2, 0});
    // No frame runs between the move and this drawing, so the particles must take the object's
    // position when they are drawn.
    e.s.Draw();
    EXPECT_TRUE(testkit::Near(e.s.Pixel(30, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(testkit::Near(e.s.Pixel(70, 50), {0, 0, 0, 255}));
}

// The picture of a seeded run of a spraying effect, as bytes.
std::vector<Uint8> SprayPicture(std::uint32_t seed) {
    Effect e(R"({"sprites": ["art/dot"], "rate": 30, "lifetime": 2, "speed": [1, 3],
                 "spread": 360, "size": [0.3, 0.6]})");
    // The Effect constructor seeds with 7, so the seed has to be set after it; set before, it
    // would be overwritten and two seeds would give the same picture.
    engine::Random::InitState(seed);
    e.ps->Play();
    e.s.Frames(30);
    e.s.Draw();
    std::vector<Uint8> bytes;
    for (int y = 0; y < 100; y += 2)
        for (int x = 0; x < 100; x += 2)
            bytes.push_back(e.s.Pixel(x, y).r);
    return bytes;
}

TEST(ParticleSystem, SeededRunsRepeat) {
    EXPECT_EQ(SprayPicture(11), SprayPicture(11));
    EXPECT_NE(SprayPicture(11), SprayPicture(12));
}

TEST(ParticlePreset, BrokenPresetsAreReportedByNameAndYieldNothing) {
    testkit::TempAssets assets;
    assets.Write("art/dot.svg", testkit::SquareSvg("#ff0000"));
    const char* broken[] = {
        R"({"duration": 1})",                               // no sprites
        R"({"sprites": ["art/none"]})",                     // none loads
        R"({"sprites": ["art/dot"], "lifetime": [2, 1]})",  // an upside-down range
        R"({"sprites": ["art/dot"], "duration": 0})",
        R"({"sprites": ["art/dot"], "color": [1, 1]})",
    };
    for (const char* json : broken) {
        SCOPED_TRACE(json);
        engine::LogCapture log;
        EXPECT_EQ(ParticlePreset::FromJson(nlohmann::json::parse(json), "particles/broken"),
                  nullptr);
        // Only the last line is compared, so a case may log other lines before it.
        EXPECT_TRUE(log.Lines().back().text.starts_with("Unreadable asset: particles/broken ("))
            << log.Lines().back().text;
    }
}

// The loops flag is checked twice: against the preset's own setting and against whether the effect
// still plays after 312 frames.
struct ShippedCase {
    const char* name;
    bool loops;
};

TEST(ParticlePreset, TheGamesEffectsLoadAndPlay) {
    const ShippedCase cases[] = {{"particles/hearts", true},
                                 {"particles/bubbles", true},
                                 {"particles/zzz", true},
                                 {"particles/coins", false},
                                 {"particles/burst", false}};
    testkit::SourceAssets assets;
    engine::Random::InitState(3);
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        SceneWithCamera s;
        auto* ps = s.scene.CreateGameObject("effect")->AddComponent<ParticleSystem>();
        ASSERT_TRUE(ps->LoadPreset(c.name));
        EXPECT_EQ(ps->preset()->loop, c.loops);
        ps->Play();
        s.Frames(12);
        EXPECT_GT(ps->particleCount(), 0);
        s.Frames(300);
        EXPECT_EQ(ps->isPlaying(), c.loops);
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
