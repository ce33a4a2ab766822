// The mini games' labels as a player sees them, in every language on every screen the game is
// played on: the match-3 board with its header and its end screen, the runner's score, its
// end panel and its pause menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "minigames/match3/M3_Game.h"
#include "minigames/match3/M3_UIController.h"
#include "minigames/runner/RP_GameController.h"
#include "minigames/runner/RP_UI.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"
#include "scenes/Match3Scene.h"
#include "scenes/RunnerMiniGame.h"
#include "support/FrameDriver.h"
#include "support/LabelFaults.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"
#include "ui/UIMenuView.h"

namespace {

// For each of five screen sizes, the tests load a mini game's scene, bring it to a state with long
// labels, then go through the languages and report the faults the label check finds. MiniGame owns
// the set-up: it resets the engine's global state, registers and loads the scene, drives the
// frames by hand and shuts the scene down in its destructor, so that each size starts afresh. A
// language change is followed by one frame before the labels are examined. The match-3 is checked
// in play and at its end, the runner while paused and after its last life.
struct ScreenSize {
    int width, height;
};
// The tall and the usual phones, a larger phone, and two desktop windows.
constexpr ScreenSize kSizes[] = {{540, 1200}, {540, 960}, {720, 1280}, {1280, 720}, {1920, 1080}};

// A mini game's scene, loaded as the play machine loads it, on a screen of that size.
class MiniGame {
public:
    // Static engine state is reset and the random seed fixed before the load, so that one size
    // leaves nothing behind for the next. The canvas and the camera belong to the loaded scene, so
    // their sizes can only be set after it.
    MiniGame(const std::string& name, std::function<void(engine::Scene&)> build, ScreenSize size) {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(size.width, size.height);
        engine::Random::InitState(3);
        engine::SceneManager::Register(name, std::move(build));
        engine::SceneManager::LoadSceneNow(name);
        engine::ui::Canvas::Of(*engine::SceneManager::Current())
            .SetScreenSize(size.width, size.height);
        engine::Camera::main()->SetPixelSize(size.width, size.height);
        Frames(2);
    }
    ~MiniGame() {
        // This body runs before the members are destroyed, so the scene ends while its data folder
        // and the fake clock still exist.
        engine::SceneManager::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            test::FeedFrameInput({});
            // The clock and the engine advance by the same step, which keeps clock time and game
            // time together.
            clock->Advance(1.0f / 60);
            engine::SceneManager::Tick(1.0f / 60);
        }
    }
    static void Speak(const std::string& lang) {
        // The preference is stored before the event is raised, so a listener that reads it back
        // finds the new language.
        Save::Prefs()->SetString(ConstPlayerPrefsKeys::LanguageValue, lang);
        UIMenuView::OnLanguageChange.Invoke(lang);
    }

    test::TempDataDir data;
    engine::ScopedFakeClock clock{test::kNoon};
};

void ExpectNoFaults(engine::GameObject& root) {
    for (const std::string& fault : test::LabelFaults(root))
        ADD_FAILURE() << fault;
}

TEST(MiniGameLabels, TheMatch3ReadsInEveryLanguageOnEveryScreenAndAtItsEnd) {
    for (ScreenSize size : kSizes) {
        // Declared before the game because the builder fills it in through a reference while the
        // constructor loads the scene.
        Match3SceneObjects made;
        MiniGame game(
            kMatch3SceneName, [&made](engine::Scene& s) { made = BuildMatch3Scene(s); }, size);
        made.game->score = 123;  // a long score and a running clock
        // The score was written straight to the field, so the label has to be refreshed by hand.
        made.game->UpdateScore();
        made.game->AddTime(-1);
        game.Frames(1);
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            SCOPED_TRACE(lang + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            MiniGame::Speak(lang);
            game.Frames(1);
            ExpectNoFaults(made.ui->gameObject());
        }
        made.game->GameEnd(made.game);
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            SCOPED_TRACE("the end in " + lang + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            MiniGame::Speak(lang);
            game.Frames(1);
            ExpectNoFaults(*made.ui->endGameScreen);
        }
    }
}

TEST(MiniGameLabels, TheRunnerReadsInEveryLanguageOnEveryScreenPausedAndAtItsEnd) {
    for (ScreenSize size : kSizes) {
        RunnerSceneObjects made;
        MiniGame game(
            "RunnerMiniGame", [&made](engine::Scene& s) { made = BuildRunnerMiniGame(s); }, size);
        // Points also raise the speed, but no frame runs before the pause, so the world does not
        // move meanwhile.
        for (int i = 0; i < 123; ++i)
            made.controller->IncreaseScore();
        made.controller->BackButton(*made.controller);  // paused: the menu is open
        game.Frames(1);
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            SCOPED_TRACE("paused in " + lang + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            MiniGame::Speak(lang);
            game.Frames(1);
            ExpectNoFaults(made.ui->gameObject());
            ExpectNoFaults(made.menu->gameObject());
        }
        // The same call that opened the menu now closes it, so the hits that follow fall on a
        // resumed game.
        made.controller->BackButton(*made.controller);
        while (made.controller->HP > 0)
            made.controller->DoHit();
        for (const std::string& lang : ConstPlayerPrefsKeys::Languages) {
            SCOPED_TRACE("the end in " + lang + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            MiniGame::Speak(lang);
            game.Frames(1);
            ExpectNoFaults(*made.ui->EndGameUI);
        }
    }
}

}  // namespace
