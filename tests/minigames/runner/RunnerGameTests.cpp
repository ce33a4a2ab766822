// The runner as the game builds it, driven frame by frame through the real input path and the
// real physics: lives, score, speed and spawning, jumping, hits and passes, pausing, the end,
// leaving for the room and the pet it runs with.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "core/AnimalSO.h"
#include "core/ConstAnimation.h"
#include "core/GameConfigRepo.h"
#include "core/PetsRepo.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/runner/RP_CameraFit.h"
#include "minigames/runner/RP_Feedback.h"
#include "minigames/runner/RP_GameController.h"
#include "minigames/runner/RP_ObstacleController.h"
#include "minigames/runner/RP_ObstaclePassedController.h"
#include "minigames/runner/RP_PetController.h"
#include "minigames/runner/RP_UI.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Save.h"
#include "scenes/GameScenes.h"
#include "scenes/RunnerMiniGame.h"
#include "support/FrameDriver.h"
#include "support/SaveFixtures.h"
#include "support/SdlEvents.h"
#include "support/TestClock.h"
#include "ui/UIConfetti.h"
#include "ui/UIMenuView.h"
#include "ui/UIPunch.h"

namespace {

using engine::Vector2;
namespace ui = engine::ui;

constexpr double kNow = test::kNoon;
constexpr float kFrame = 1.0f / 60;

// The runner scene loaded as the game loads it, with the saves of the test's own folder.
class Runner : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        engine::SceneManager::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
    }

    // Starts the runner (again), first saving `game` when given.
    void Start(test::FakeGame* game = nullptr, std::uint32_t seed = 7) {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(540, 960);
        engine::Random::InitState(seed);
        if (game) Save::SaveGame(*game);
        RegisterGameScenes();
        engine::SceneManager::Register(
            "RunnerMiniGame", [this](engine::Scene& scene) { made = BuildRunnerMiniGame(scene); });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("RunnerMiniGame"));
        game_ = made.controller;
        Frame();
    }

    void Frame(std::initializer_list<SDL_Event> events = {}) {
        test::FeedFrameInput(events);
        clock->Advance(kFrame);
        engine::SceneManager::Tick(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until `done` holds, at most `limit` of them; whether it came to hold.
    template <class Done>
    bool FramesUntil(Done done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Back() { Frame({test::KeyDown(SDLK_ESCAPE)}); }
    static Vector2 Centre(const ui::Button* button) {
        SDL_FRect r = button->GetComponent<ui::RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Tap(Vector2 p) {
        Frame({test::MouseMove(p.x, p.y), test::MouseButton(true, p.x, p.y)});
        Frame({test::MouseMove(p.x, p.y), test::MouseButton(false, p.x, p.y)});
    }

    std::vector<RP_ObstacleController*> Obstacles() const {
        std::vector<RP_ObstacleController*> found;
        for (std::size_t i = 0; i < game_->spawnItemParrent->childCount(); ++i) {
            engine::GameObject* o = game_->spawnItemParrent->GetChild(i);
            if (!o->isDestroyed()) found.push_back(o->GetComponent<RP_ObstacleController>());
        }
        return found;
    }
    float SpawnX() const { return game_->spawnPoint->transform().position().x; }
    engine::Rigidbody2D& Body() const { return *made.pet->rb; }
    float PetY() const { return made.pet->transform().position().y; }
    // Puts an obstacle (and its pass trigger with it) so that its own trigger's centre, or the
    // pass trigger's, is where the pet stands.
    void MoveOntoPet(RP_ObstacleController* obstacle, bool passTrigger) {
        const float dx = passTrigger ? obstacle->passedTrigger()->transform().localPosition.x : 0;
        obstacle->transform().SetPosition({made.pet->transform().position().x - dx, 0});
        Frames(3);
    }
    static bool Dimmed(const ui::Image* life) { return life->color.a < 255; }
    // What the scene's sound effects player plays (or last played).
    static std::shared_ptr<const engine::AudioClip> PlayedClip() {
        return SoundsController::_ ? SoundsController::_->GetComponent<engine::AudioSource>()->clip
                                   : nullptr;
    }

    test::TempDataDir saves;
    engine::ScopedFakeClock clock{kNow};
    RunnerSceneObjects made;
    RP_GameController* game_ = nullptr;
};

TEST_F(Runner, StartsWithThreeLivesNoPointsAndAnObstacleAtOnceThenOneEveryGap) {
    EXPECT_EQ(game_->HP, 3);
    EXPECT_EQ(game_->Scores, 0);
    EXPECT_FLOAT_EQ(game_->Speed, 1.5f);
    EXPECT_EQ(made.ui->Score->text, "0");
    for (const ui::Image* life : {made.ui->_1hp, made.ui->_2hp, made.ui->_3hp})
        EXPECT_FALSE(Dimmed(life));
    EXPECT_FALSE(made.ui->EndGameUI->activeSelf());
    ASSERT_EQ(Obstacles().size(), 1u);
    RP_ObstacleController* first = Obstacles()[0];
    EXPECT_EQ(first->transform().position().x, SpawnX()) << "made at the spawn point";
    Frame();
    EXPECT_NEAR(first->transform().position().x, SpawnX() - 7.5f * kFrame, 1e-4f)
        << "7.5 units a second";

    // The second comes in the first frame that finds the first more than 5.2 units away.
    float gap = 0, gapBefore = 0;
    ASSERT_TRUE(FramesUntil([&] {
        if (Obstacles().size() > 1) return true;
        gapBefore = gap;
        gap = SpawnX() - first->transform().position().x;
        return false;
    }));
    EXPECT_GT(gap, 5.2f);
    EXPECT_LE(gapBefore, 5.2f);
}

TEST_F(Runner, TenPointsMakeTheWorldFasterAndTheGapWider) {
    for (int i = 0; i < 10; ++i)
        game_->IncreaseScore();
    EXPECT_EQ(game_->Scores, 10);
    EXPECT_NEAR(game_->Speed, 1.95f, 1e-5f);
    EXPECT_EQ(Save::Prefs()->GetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave), 10)
        << "the score is stored at every point";
    Frame();
    EXPECT_EQ(made.ui->Score->text, "10");

    RP_ObstacleController* newest = game_->lastSpawnedObstacle();
    ASSERT_NE(newest, nullptr);
    const float before = newest->transform().position().x;
    Frame();
    EXPECT_NEAR((before - newest->transform().position().x) / kFrame, 9.75f, 1e-3f);
    float gap = 0, gapBefore = 0;
    ASSERT_TRUE(FramesUntil([&] {
        if (game_->lastSpawnedObstacle() != newest) return true;
        gapBefore = gap;
        gap = SpawnX() - newest->transform().position().x;
        return false;
    }));
    EXPECT_GT(gap, 4 + 4 * 1.95f / 5);
    EXPECT_LE(gapBefore, 4 + 4 * 1.95f / 5);
}

// The pet never jumps: each obstacle that reaches it costs a life, none scores.
TEST_F(Runner, ThreeHitsDimTheLivesOneByOneThenStopTheWorldAndLayThePetDown) {
    ASSERT_TRUE(FramesUntil([&] { return game_->HP == 2; }));
    EXPECT_EQ(PlayedClip(), made.pet->hitSound) << "hits are heard";
    EXPECT_TRUE(Dimmed(made.ui->_3hp));
    EXPECT_FALSE(Dimmed(made.ui->_2hp));
    // The pet blinks, half seen then whole, ten colours a tenth of a second apart; the world
    // waits meanwhile, so that no other hit starts the blinking over.
    const float speed = game_->Speed;
    game_->Speed = 0;
    const engine::SpriteRenderer& picture = *made.pet->sr;
    std::vector<float> alphas;
    for (int i = 0; i < 70; ++i) {
        if (alphas.empty() || alphas.back() != picture.color.a) alphas.push_back(picture.color.a);
        Frame();
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1, 0.5f, 1, 0.5f, 1, 0.5f, 1, 0.5f, 1}));
    EXPECT_TRUE(made.pet->m_BlinksQueue.empty()) << "over within 70 frames";
    game_->Speed = speed;

    ASSERT_TRUE(FramesUntil([&] { return game_->HP == 1; }));
    EXPECT_TRUE(Dimmed(made.ui->_3hp));
    EXPECT_TRUE(Dimmed(made.ui->_2hp));
    EXPECT_FALSE(Dimmed(made.ui->_1hp));
    EXPECT_FALSE(made.ui->EndGameUI->activeSelf());

    ASSERT_TRUE(FramesUntil([&] { return game_->HP == 0; }));
    EXPECT_TRUE(Dimmed(made.ui->_1hp));
    EXPECT_FLOAT_EQ(game_->Speed, 0);
    EXPECT_TRUE(made.ui->EndGameUI->activeSelf());
    EXPECT_EQ(made.ui->EndGameScore->text, "SCORE: 0") << "hit obstacles never score";
    EXPECT_TRUE(made.pet->isX_X);
    EXPECT_FLOAT_EQ(made.pet->animator->GetFloat(ConstAnimation::isLying), 1);
    std::vector<float> xs;
    for (RP_ObstacleController* o : Obstacles())
        xs.push_back(o->transform().position().x);
    Frames(90);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_EQ(Obstacles()[i]->transform().position().x, xs[i]) << "the world stands still";
    EXPECT_TRUE(made.pet->animator->IsInState("lie"));
    EXPECT_TRUE(game_->IsX_X);
}

TEST_F(Runner, APassScoresOnceAndAHitObstacleNeverScores) {
    game_->Speed = 0;  // the obstacles stay where the test puts them
    RP_ObstacleController* first = Obstacles().at(0);

    MoveOntoPet(first, /*passTrigger=*/true);
    EXPECT_EQ(game_->Scores, 1);
    EXPECT_FALSE(first->passedTrigger()->Collider->enabled()) << "counts once";
    game_->Speed = 0;
    MoveOntoPet(first, /*passTrigger=*/false);
    EXPECT_EQ(game_->HP, 2) << "a scored obstacle still costs a life";
    EXPECT_EQ(game_->Scores, 1);

    // A fresh obstacle, hit first: its pass trigger scores nothing afterwards.
    first->transform().SetPosition({20, 0});
    game_->SpawnObstacle();
    RP_ObstacleController* second = game_->lastSpawnedObstacle();
    ASSERT_NE(second, first);
    MoveOntoPet(second, /*passTrigger=*/false);
    EXPECT_EQ(game_->HP, 1);
    MoveOntoPet(second, /*passTrigger=*/true);
    EXPECT_EQ(game_->Scores, 1);
    EXPECT_EQ(game_->HP, 1) << "touched once, one life";
}

TEST_F(Runner, HoldingTheScreenJumpsOnEveryLandingOncePerLandingAndNeverThroughTheInterface) {
    game_->Speed = 0;
    Obstacles().at(0)->transform().SetPosition({20, 0});  // nothing to hit
    Frames(60);
    ASSERT_TRUE(FramesUntil([&] { return Body().velocity().y == 0; }));
    const float groundY = PetY();

    // Held on the pause button: no jump (and no pause, since it is not let go there).
    const Vector2 button = Centre(made.pauseButton);
    Frame({test::MouseMove(button.x, button.y), test::MouseButton(true, button.x, button.y)});
    Frames(30);
    EXPECT_NEAR(PetY(), groundY, 0.01f);
    EXPECT_EQ(Body().velocity().y, 0);

    // Still held, slid onto the sky.
    std::vector<double> jumps;
    float highest = 0, fastest = 0;
    bool wasStanding = true;
    Frame({test::MouseMove(270, 300)});
    for (int i = 0; i < 240; ++i) {
        const bool standing = Body().velocity().y == 0;
        if (wasStanding && !standing) jumps.push_back(clock->Now());
        EXPECT_EQ(made.pet->animator->enabled(), standing) << "runs only on the ground";
        wasStanding = standing;
        highest = std::max(highest, PetY() - groundY);
        fastest = std::max(fastest, Body().velocity().y);
        Frame();
    }
    ASSERT_GE(jumps.size(), 3u) << "a jump at each landing for as long as it is held";
    for (std::size_t i = 1; i < jumps.size(); ++i)
        EXPECT_GE(jumps[i] - jumps[i - 1], GameConfigRepo::_01sec);
    // One push of jumpForce over one physics step, never two: the first frame after the press
    // may come before the step, while the pet still stands.
    const float oneJump = made.pet->jumpForce * engine::Time::fixedDeltaTime / Body().mass();
    EXPECT_LT(fastest, oneJump + 0.01f);
    EXPECT_GT(highest, 0.8f) << "high enough to clear the tallest obstacle";
    EXPECT_EQ(PlayedClip(), made.pet->jumpSound) << "jumps are heard";
}

// Every way out of the pause menu resumes; the back key and the pause button open it.
TEST_F(Runner, PauseFreezesWorldAndPetAndResumesAtTheSameSpeed) {
    struct Way {
        const char* name;
        std::function<void()> pause, resume;
    };
    auto back = [this] { Back(); };
    auto tapPause = [this] { Tap(Centre(made.pauseButton)); };
    const std::vector<Way> ways = {
        {"back key", back, back},
        {"pause button, resume button", tapPause, [this] { Tap(Centre(made.resumeButton)); }},
        {"pause button, close cross", tapPause,
         [this] {
             Tap(Centre(made.menu->LowButton1->gameObject()
                            .parent()
                            ->FindChild("Close")
                            ->GetComponent<ui::Button>()));
         }},
        {"back key, tap beside the menu", back,
         [this] {
             Tap({20, 940});
         }},
    };
    game_->IncreaseScore();
    const float speed = game_->Speed;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // In the air, so that a frozen pet shows.
        made.pet->rb->SetVelocity({0, 3});
        Frames(2);
        way.pause();
        EXPECT_EQ(game_->Speed, 0);
        EXPECT_TRUE(made.menu->gameObject().activeSelf());
        EXPECT_FALSE(Body().simulated());
        const float petY = PetY();
        const float obstacleX = Obstacles().back()->transform().position().x;
        Frames(30);
        EXPECT_EQ(PetY(), petY);
        EXPECT_EQ(Obstacles().back()->transform().position().x, obstacleX);
        way.resume();
        EXPECT_FALSE(made.menu->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(game_->Speed, speed);
        EXPECT_TRUE(Body().simulated());
        Frames(2);
        EXPECT_NE(PetY(), petY);
    }
}

TEST_F(Runner, AfterTheEndTheBackKeyLeavesForTheRoomWhereTheScoreIsPaid) {
    game_->IncreaseScore();
    game_->IncreaseScore();
    while (game_->HP > 0)
        game_->DoHit();
    Frame();
    EXPECT_EQ(made.ui->EndGameScore->text, "SCORE: 2");
    Back();
    ASSERT_NE(engine::SceneManager::Current(), nullptr);
    EXPECT_EQ(engine::SceneManager::Current()->name(), GameConfigRepo::BASE_SCENE_NAME);
    Frames(2);
    // The room's play machine paid the score out in gold on arrival and set the key back to 0.
    std::shared_ptr<GameSaveData> saved = Save::LoadGame();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->prefs->HasInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave));
    EXPECT_EQ(saved->prefs->GetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave), 0);
    EXPECT_EQ(saved->playerData->Gold, GameConfigRepo::initGoldAmount + 2);
    std::shared_ptr<PlayMachineData> machine = Save::LoadPlayMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Runner_ScoresEarned, 2);
    EXPECT_EQ(machine->Runner_GamesPlayed, 1);
}

TEST_F(Runner, WithNoLivingPetARandomSpeciesRuns) {
    std::set<std::string> shown;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        test::FakeGame game;
        auto dead = game.AddPet("ShibaDog", "Rex", kNow - 100000);
        dead->IsX_X = true;
        TearDown();
        Start(&game, seed);
        ASSERT_NE(made.pet->sr->sprite, nullptr);
        EXPECT_TRUE(made.pet->sr->enabled());
        shown.insert(made.pet->sr->sprite->name());
    }
    EXPECT_GE(shown.size(), 3u) << "drawn among all cats and dogs";
}

// Started from the room, the runner runs with one of the pets that stood there.
TEST_F(Runner, ThePetComesFromTheRoomItWasStartedFrom) {
    test::FakeGame game;
    game.AddPet("PoodleDog", "Fifi", kNow - 1000);
    Save::SaveGame(game);
    TearDown();
    RegisterGameScenes();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GameConfigRepo::BASE_SCENE_NAME));
    Frames(3);
    engine::SceneManager::Register(
        "RunnerMiniGame", [this](engine::Scene& scene) { made = BuildRunnerMiniGame(scene); });
    engine::SceneManager::LoadScene("RunnerMiniGame");
    Frames(2);
    ASSERT_NE(made.pet, nullptr);
    EXPECT_EQ(made.pet->sr->sprite, engine::Resources::LoadSprite("art/poodle"));
}

// On every screen the ground is a thin strip at the bottom, the pet stands whole and large
// on it with the height of a jump above it, the sky covers the view, and obstacles come in
// from off screen early enough to be seen coming.
TEST_F(Runner, TheCameraFramesGroundPetAndJumpsOnPhonesAndDesktops) {
    struct Screen {
        int width, height;
    };
    for (Screen screen : {Screen{540, 960}, Screen{540, 1200}, Screen{720, 1280}, Screen{1280, 720},
                          Screen{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::Camera& camera = *engine::Camera::ForScene(made.pet->scene());
        camera.SetPixelSize(screen.width, screen.height);
        Frames(30);  // the pet has landed
        const float w = float(screen.width), h = float(screen.height);

        const float groundTop = camera.WorldToScreenPoint({0, made.camera->groundY}).y;
        EXPECT_GT(groundTop, 0.86f * h) << "the ground is a thin strip";
        EXPECT_LT(groundTop, 0.97f * h);

        auto pet = made.pet->sr->PlacementOn(camera);
        ASSERT_TRUE(pet.has_value());
        EXPECT_GE(pet->x, 0);
        EXPECT_LE(pet->x + pet->width, w);
        EXPECT_GE(pet->height, 0.13f * std::min(w, h)) << "big enough to read at a glance";
        const float jumpTop = camera.WorldToScreenPoint({-4.5f, PetY() + 1.5f}).y;
        EXPECT_GT(jumpTop - pet->height / 2, 0) << "a whole jump stays in view";

        auto sky = made.camera->sky->GetComponent<engine::SpriteRenderer>()->PlacementOn(camera);
        ASSERT_TRUE(sky.has_value());
        EXPECT_LE(sky->x, 0.5f);
        EXPECT_LE(sky->y, 0.5f);
        EXPECT_GE(sky->x + sky->width, w - 0.5f);
        EXPECT_GE(sky->y + sky->height, h - 0.5f);

        EXPECT_GT(camera.WorldToScreenPoint({SpawnX() - 0.6f, 0}).x, w)
            << "obstacles are made out of sight";
        const float rightEdge = camera.ScreenToWorldPoint({w, 0}).x;
        EXPECT_GE((rightEdge - made.pet->transform().position().x) / 7.5f, 0.85f)
            << "seconds between an obstacle showing and reaching the pet, at the start speed";
    }
}

// A point throws coins from the pet and swells the score, a hit bursts stars from it and
// swells the lives; the end throws confetti; nothing plays on the update of the start.
TEST_F(Runner, PointsHitsAndTheEndEachShowTheirOwnEffect) {
    auto& feedback = *made.ui->GetComponent<RP_Feedback>();
    game_->Speed = 0;
    Frames(3);
    EXPECT_EQ(feedback.coins->particleCount(), 0);
    EXPECT_EQ(feedback.stars->particleCount(), 0);
    EXPECT_FALSE(feedback.scorePunch->isPlaying());

    game_->IncreaseScore();
    EXPECT_GT(feedback.coins->particleCount(), 0);
    EXPECT_EQ(feedback.stars->particleCount(), 0);
    EXPECT_TRUE(feedback.scorePunch->isPlaying());
    EXPECT_FALSE(feedback.livesPunch->isPlaying());
    EXPECT_NEAR(feedback.coins->transform().position().x, made.pet->transform().position().x,
                1e-4f);
    Frames(60);
    EXPECT_EQ(feedback.coins->particleCount(), 0) << "gone within a second";
    EXPECT_FALSE(feedback.scorePunch->isPlaying());

    game_->DoHit();
    EXPECT_GT(feedback.stars->particleCount(), 0);
    EXPECT_EQ(feedback.coins->particleCount(), 0) << "a hit earns nothing";
    EXPECT_TRUE(feedback.livesPunch->isPlaying());
    EXPECT_FALSE(feedback.scorePunch->isPlaying());
    EXPECT_EQ(feedback.confetti->liveBits(), 0);

    game_->DoHit();
    game_->DoHit();
    EXPECT_EQ(feedback.confetti->liveBits(), feedback.confetti->count) << "the end celebrates";
    Frames(200);
    EXPECT_EQ(feedback.confetti->liveBits(), 0);
}

}  // namespace
