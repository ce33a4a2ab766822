// The match-3 game as the scene builds it, driven frame by frame through the real input path:
// the clock and its limit, picking and swapping, scoring per cascade step, the end of the game
// and leaving for the room.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/Match3Fixture.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Board.h"
#include "minigames/match3/M3_Game.h"
#include "minigames/match3/M3_Pop.h"
#include "minigames/match3/M3_Selection.h"
#include "minigames/match3/M3_TimerIndicator.h"
#include "minigames/match3/M3_UIController.h"
#include "monetisation/AdsManager.h"
#include "monetisation/IAPManager.h"
#include "persistence/Save.h"
#include "platform/PurchasingService.h"
#include "platform/TestAdvertService.h"
#include "scenes/Match3Scene.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"
#include "ui/UIPunch.h"

namespace {

using engine::Vector2;
using State = M3_Game::State;
namespace ui = engine::ui;

// The cast is to a reference, so it throws std::bad_cast if the current service is not a
// TestAdvertService. The fixture therefore relies on Current() yielding one after Set(nullptr).
platform::TestAdvertService& AdvertService() {
    return dynamic_cast<platform::TestAdvertService&>(platform::AdvertService::Current());
}

// Reads the score from the settings store rather than from the game, so a test can tell a saved
// score from one held only in memory.
int StoredScore() {
    return Save::Prefs()->GetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave);
}

// The match-3 scene loaded as the current scene on a phone-sized screen, with a stand-in room
// scene that records what the settings store held when it was loaded.
class Match3Play {
public:
    // Resets the process-wide state first, then runs beforeStart, then registers and loads the
    // scenes. Settings written by beforeStart are thus in place before the game reads them, and
    // they land in this fixture's temporary data directory, which as a member already exists when
    // the body runs.
    explicit Match3Play(std::function<void()> beforeStart = {}, int width = 540, int height = 960)
        : width(width), height(height) {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(width, height);
        // With a fixed seed, anything drawn from engine::Random repeats from run to run, which
        // keeps failures reproducible.
        engine::Random::InitState(5);
        // The services live for the process: each test starts with fresh test adverts.
        platform::AdvertService::Set(nullptr);
        platform::PurchasingService::Set(nullptr);
        YieldoraTool::IAPManager::ForgetStore();
        YieldoraTool::AdsManager::nextAdAvailableAt = 0;
        // The default argument is an empty function, and calling that would throw
        // std::bad_function_call.
        if (beforeStart) beforeStart();
        // Both registered callbacks capture this, so they may not outlive the fixture; the
        // destructor clears the registry for that reason. Loading the scene fills made, which
        // game() and board() dereference, so neither can be used before LoadSceneNow.
        engine::SceneManager::Register(
            kMatch3SceneName, [this](engine::Scene& built) { made = BuildMatch3Scene(built); });
        // The values are taken at the moment of loading, so they show what had already happened
        // before the room opened: whether the score was stored and whether an advert was up.
        engine::SceneManager::Register(GameConfigRepo::BASE_SCENE_NAME, [this](engine::Scene&) {
            ++roomLoads;
            scoreWhenRoomLoaded = StoredScore();
            advertShownWhenRoomLoaded = AdvertService().isShowing();
        });
        engine::SceneManager::LoadSceneNow(kMatch3SceneName);
        ui::Canvas::Of(*engine::SceneManager::Current()).SetScreenSize(width, height);
        engine::Camera::main()->SetPixelSize(width, height);
        // At 1/60 s a frame these are six and three frames, which keeps the tests short yet leaves
        // several frames in which a swap can be observed midway.
        game().swapDuration = 0.1f;
        game().moveDuration = 0.05f;
        Frame();  // the game starts: the first fill
    }
    // The scene is shut down here, in the destructor's body, while the members it may still use
    // (the fake clock, the data directory) are alive.
    ~Match3Play() {
        engine::SceneManager::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
    }

    M3_Game& game() const { return *made.game; }
    M3_Board& board() const { return *made.board; }

    // A board of the filler kinds D, E, F laid diagonally (no runs anywhere), with the given
    // rows (top first) at its bottom; '-' keeps the filler.
    void LayOutBottom(const std::vector<std::string>& rows) {
        std::vector<std::string> picture;
        for (int row = 11; row >= 0; --row) {
            std::string line;
            for (int column = 0; column < 8; ++column) {
                // Neighbours along a row or a column always differ: row 0 reads D E F D E F D E
                // and row 1 reads E F D E F D E F. The filler alone therefore holds no run, and it
                // uses none of A, B and C, which are left for the test's own rows.
                char kind = char('D' + (row + column) % 3);
                // Index into rows for this board row: with two strings, row 0 gives 1 (the last
                // string) and row 1 gives 0. Higher rows give a negative index, so the row check
                // in the condition below has to come before the lookup.
                const int fromBottom = int(rows.size()) - 1 - row;
                if (row < int(rows.size()) &&
                    rows[std::size_t(fromBottom)][std::size_t(column)] != '-')
                    kind = rows[std::size_t(fromBottom)][std::size_t(column)];
                line += kind;
            }
            picture.push_back(line);
        }
        match3test::LayOut(game(), picture);
        Frame();  // the old items leave at the end of a frame
    }

    // Input goes in first so that the tick sees it, and the clock and the tick advance by the same
    // amount, so code that reads either one agrees on the time passed.
    void Frame(std::initializer_list<SDL_Event> events = {}, float seconds = 1.0f / 60) {
        test::FeedFrameInput(events);
        clock->Advance(seconds);
        engine::SceneManager::Tick(seconds);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Treats a cell's position as a world point, which holds as long as the board itself is not
    // moved or scaled.
    Vector2 OnScreen(int row, int column) const {
        return engine::Camera::main()->WorldToScreenPoint(board().CellPosition(row, column));
    }
    // The move and the button share one frame, so the press begins at p and is not seen as a drag
    // from the previous position.
    void Press(Vector2 p) { Frame({test::MouseMove(p.x, p.y), test::MouseButton(true, p.x, p.y)}); }
    void MoveTo(Vector2 p) { Frame({test::MouseMove(p.x, p.y)}); }
    // Lets go where the pointer already is; any other point would add a movement, and a held
    // movement can start a swap.
    void Release() {
        Vector2 p = engine::Input::mousePosition();
        Frame({test::MouseButton(false, p.x, p.y)});
    }
    // Takes two frames, one for the press and one for the release. Tests that count frames, or
    // that need a swap to be still running, have to allow for both.
    void Tap(Vector2 p) {
        Press(p);
        Release();
    }
    void Tap(int row, int column) { Tap(OnScreen(row, column)); }
    // Runs frames until the swap and its cascade are over.
    void Settle() {
        // The cap of 2000 frames is about 33 s of game time, so a routine that never finishes
        // fails the test instead of hanging it. The ASSERT below leaves only this helper; the
        // calling test carries on after the recorded failure.
        for (int i = 0; i < 2000 && game().state == State::Updating; ++i)
            Frame();
        ASSERT_NE(game().state, State::Updating) << "the routine never ended";
    }

    std::vector<std::string> Picture() const { return match3test::Picture(game()); }

    // Draws the frame as the game would show it; writes it beside the tests when named.
    std::unique_ptr<engine::OffscreenRenderer> Draw(const std::string& file = "") const {
        // The renderer is returned because it owns the pixels, which callers then read with
        // PixelAt.
        auto target = std::make_unique<engine::OffscreenRenderer>(width, height);
        engine::Graphics graphics = target->graphics();
        engine::SceneManager::Render(graphics);
        if (!file.empty()) target->SavePng(std::string(QUILLO_BINARY_DIR) + "/" + file);
        return target;
    }
    const int width, height;

private:
    // Declared ahead of clock and made, so it is created before them and destroyed after them.
    test::TempDataDir m_data;

public:
    engine::ScopedFakeClock clock{test::kNoon};
    Match3SceneObjects made;
    int roomLoads = 0;
    // Starts at -1 so that a room that never loaded cannot be mistaken for one that found a stored
    // score of 0.
    int scoreWhenRoomLoaded = -1;
    bool advertShownWhenRoomLoaded = false;
};

// The limit depends on the score alone, so a bare game component is enough here, with no board and
// no frames run.
TEST(Match3ClockTest, TheLimitShrinksAsTheScoreGrows) {
    test::TempDataDir data;
    engine::Scene scene("Clock");
    auto* game = scene.CreateGameObject("M3_Game")->AddComponent<M3_Game>();
    struct Case {
        int score;
        float limit;
    };
    // Up to 0 points the limit is a flat 99999. The expected values then follow 1000 / score below
    // 50 and 600 / score from 50 on, so the limit drops sharply at the boundary: 49 points give
    // about 20.4 s, 50 give 12 s.
    for (const Case& c :
         {Case{-3, 99999}, Case{0, 99999}, Case{1, 1000}, Case{10, 100}, Case{40, 25},
          Case{49, 20.0f * 50.0f / 49.0f}, Case{50, 12}, Case{100, 6}, Case{600, 1}}) {
        game->score = c.score;
        EXPECT_FLOAT_EQ(game->maxTime(), c.limit) << "score " << c.score;
    }
}

TEST(Match3GameTest, AFreshGameShowsNoPointsAFullBarAndAlmostADayOnTheClock) {
    Match3Play play;
    EXPECT_EQ(play.made.ui->score->text, "Score: 0");
    EXPECT_EQ(StoredScore(), 0) << "the key holds the running score from the start";
    EXPECT_NEAR(play.made.ui->timerIndicator->mask->rect().height, 672, 0.5);
    EXPECT_FALSE(play.made.ui->endGameScreen->activeSelf());
    // Leaves about one second of the 99999, enough for the next frame to pass without ending the
    // game. Taking two more seconds then crosses zero, and outside a swap AddTime ends the game at
    // once, without waiting for a frame.
    play.game().AddTime(-99998);
    play.Frame();
    EXPECT_EQ(play.game().state, State::Default);
    play.game().AddTime(-2);
    EXPECT_EQ(play.game().state, State::End);
    play.Frame();
    EXPECT_TRUE(play.made.ui->endGameScreen->activeInHierarchy());
}

struct SwapCase {
    const char* what;
    std::vector<std::string> rows;  // at the bottom of the board, top first
    int pickRow, pickColumn, otherRow, otherColumn;
    int points;  // of the first removal
};

TEST(Match3GameTest, ASwapThatMakesARunScoresEachCascadeStepByItsSize) {
    // The points expected are the number of items removed minus two: three give 1, four give 2,
    // five in a line or an L give 3, and two threes removed together count as six and give 4. In
    // the first case row 0 starts as A A F A, and moving the A from column 3 to column 2 completes
    // the run.
    const std::vector<SwapCase> cases = {
        {"three, made by the picked item", {"AA-A----"}, 0, 3, 0, 2, 1},
        {"three, made only at the second item's new cell", {"AA-A----"}, 0, 2, 0, 3, 1},
        {"four", {"--A-----", "AA-A----"}, 1, 2, 0, 2, 2},
        {"a line of five", {"--A-----", "AA-AA---"}, 1, 2, 0, 2, 3},
        {"an L of five", {"--A-----", "--A-----", "-A-AA---"}, 0, 1, 0, 2, 3},
        {"two separate threes", {"AABABB--"}, 0, 2, 0, 3, 4},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.what);
        Match3Play play;
        play.LayOutBottom(c.rows);
        std::vector<int> scores;
        // Collects the running total after each scoring step. The game starts at 0, so the first
        // entry equals the points of the first removal, while refilled items may cascade and add
        // more; that is why only the first entry has a fixed value.
        auto token = M3_Game::OnScoreUpdate.Add([&scores](int s) { scores.push_back(s); });
        play.Tap(c.pickRow, c.pickColumn);
        EXPECT_EQ(play.game().state, State::Swiping);
        play.Tap(c.otherRow, c.otherColumn);
        EXPECT_EQ(play.game().state, State::Updating);
        play.Settle();
        // The event is static and the listener holds a reference to scores, so it is removed
        // before the first ASSERT, whose early return would otherwise leave it pointing at a dead
        // vector.
        M3_Game::OnScoreUpdate.Remove(token);

        ASSERT_FALSE(scores.empty());
        EXPECT_EQ(scores.front(), c.points);
        EXPECT_EQ(play.game().score, scores.back());
        EXPECT_EQ(StoredScore(), play.game().score);
        EXPECT_EQ(play.made.ui->score->text, "Score: " + std::to_string(play.game().score));
        EXPECT_EQ(play.game().state, State::Default);
        // The board is whole again, every item resting on its cell, and no run is left.
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 8; ++column) {
                Cell* cell = play.board()(row, column);
                ASSERT_FALSE(cell->IsEmpty());
                EXPECT_EQ(cell->Item->transform().localPosition,
                          play.board().CellPosition(row, column));
                // Asking every cell for its match proves that the cascade went on until nothing
                // was left to remove.
                EXPECT_EQ(play.board().GetMatch(cell).Count(), 0);
            }
        EXPECT_LE(play.game().time, play.game().maxTime());
    }
}

TEST(Match3GameTest, TheFirstPointsCutTheClockToTheirLimit) {
    Match3Play play;
    play.LayOutBottom({"AA-A----"});
    play.Tap(0, 3);
    play.Tap(0, 2);
    play.Settle();
    ASSERT_GE(play.game().score, 1);
    EXPECT_LE(play.game().time, play.game().maxTime());
    // One point or more means a limit of at most 1000 s, far below the 99999 the clock started
    // from.
    EXPECT_LT(play.game().time, 1001);
    // The bar shows the share of the current limit, not of the starting time, so cutting the clock
    // to its new limit does not by itself shorten the bar.
    const float share = play.game().time / play.game().maxTime();
    EXPECT_NEAR(play.made.ui->timerIndicator->mask->rect().height, 672 * share, 0.5);
}

TEST(Match3GameTest, ASwapWithoutARunIsUndoneAndScoresNothing) {
    Match3Play play;
    play.LayOutBottom({"AB------"});
    const std::vector<std::string> before = play.Picture();
    // The item pointers are kept because the picture shows only kinds; with them the test can
    // check that the very same item came back to its cell.
    Item* a = play.board()(0, 0)->Item;
    Item* b = play.board()(0, 1)->Item;
    // Dragging from an item onto its neighbour swaps too.
    play.Press(play.OnScreen(0, 0));
    play.MoveTo(play.OnScreen(0, 1));
    EXPECT_EQ(play.game().state, State::Updating);
    auto order = [](Item* item) {
        return item->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder;
    };
    EXPECT_EQ(order(a), 1) << "the picked item passes over its partner";
    EXPECT_EQ(order(b), 0);
    // The button goes up while the swap is running, which must not disturb the way back.
    play.Release();
    play.Settle();
    EXPECT_EQ(play.Picture(), before);
    EXPECT_EQ(a->Cell, play.board()(0, 0));
    EXPECT_EQ(a->transform().localPosition, play.board().CellPosition(0, 0));
    EXPECT_EQ(play.game().score, 0);
    EXPECT_EQ(play.game().state, State::Default);
}

TEST(Match3GameTest, ReachingANonNeighbourDropsThePickAndPicksNothing) {
    Match3Play play;
    play.LayOutBottom({"AA-A----"});
    play.Tap(0, 3);
    // Checks the state after the press alone, with the button still down, so the moves that follow
    // belong to this same press.
    play.Press(play.OnScreen(0, 5));  // two columns away
    EXPECT_EQ(play.game().state, State::Default);
    play.MoveTo(play.OnScreen(0, 4));  // still held: this press picks nothing
    play.MoveTo(play.OnScreen(0, 3));
    EXPECT_EQ(play.game().state, State::Default);
    play.Release();
    play.Tap(0, 3);  // a new press picks again
    play.Tap(0, 2);
    play.Settle();
    EXPECT_GE(play.game().score, 1);
}

TEST(Match3GameTest, PressesOffTheBoardOrWhileASwapRunsChangeNothing) {
    Match3Play play;
    play.LayOutBottom({"AA-A----"});
    play.Tap({270, 60});  // the header above the board
    play.Tap({8, 940});   // the bottom-left corner, beside the board
    EXPECT_EQ(play.game().state, State::Default);
    play.Tap(0, 3);
    // Unlike a press on a distant cell, which drops the pick, a press that hits no cell leaves it
    // alone.
    play.Tap({530, 500});  // beside the board: the pick stays
    EXPECT_EQ(play.game().state, State::Swiping);
    play.Tap(0, 2);
    Item* picked = play.game().hitItem;
    // These two lines and the move after them take four frames. Added to the release frame of the
    // last tap that makes five, fewer than the six a swap lasts, so the input arrives while the
    // swap is still under way.
    play.Tap(5, 5);  // while the swap runs
    play.Press(play.OnScreen(6, 6));
    play.MoveTo(play.OnScreen(6, 7));
    EXPECT_EQ(play.game().state, State::Updating);
    EXPECT_EQ(play.game().hitItem, picked);
    play.Release();
    play.Settle();
    EXPECT_EQ(play.game().state, State::Default);
    EXPECT_EQ(play.game().score, 1) << "only the swap scored; the filler has no runs to cascade";
}

TEST(Match3GameTest, TheClockRunningOutDuringASwapEndsTheGameAfterItWithItsPoints) {
    Match3Play play;
    play.LayOutBottom({"AA-A----"});
    play.game().moveDuration = 3;  // a long fall: the clock runs out while it lasts
    // At 599 points the limit is 600 / 599, just over a second, and one more point brings it to
    // 600 and exactly one second.
    play.game().score = 599;       // a limit of about a second
    // Three frames' worth. The first tap uses two of them, so some time is left when the second
    // tap starts the swap, and it is gone well before the 0.1 s swap is over.
    play.game().time = 0.05f;
    int ends = 0;
    auto token = M3_Game::OnGameEnd.Add([&ends](M3_Game*) { ++ends; });
    play.Tap(0, 3);
    play.Tap(0, 2);
    bool wasOutWhileRunning = false;
    // Watches each frame rather than calling Settle, to catch the time when the clock is at zero
    // but the routine still runs, and to check that the end is not announced in it.
    for (int i = 0; i < 2000 && play.game().state == State::Updating; ++i) {
        play.Frame();
        if (play.game().time <= 0 && play.game().state == State::Updating)
            wasOutWhileRunning = true;
        EXPECT_EQ(ends, 0);
    }
    EXPECT_TRUE(wasOutWhileRunning);
    EXPECT_EQ(play.game().state, State::Default) << "the routine has just ended";
    // The end comes one frame after the routine returns to Default, when the game next looks at
    // its clock.
    play.Frame();
    EXPECT_EQ(play.game().state, State::End);
    EXPECT_EQ(ends, 1);
    M3_Game::OnGameEnd.Remove(token);
    EXPECT_GE(play.game().score, 600) << "that swap's points count";
    EXPECT_EQ(play.made.ui->finalScore->text, "Score: " + std::to_string(play.game().score));
}

TEST(Match3GameTest, TheEndButtonStoresTheScoreShowsADueAdvertAndGoesToTheRoom) {
    for (bool advertDue : {true, false}) {
        SCOPED_TRACE(advertDue ? "an advert is due" : "no advert is due");
        Match3Play play;
        // Set after the fixture is built, because its constructor resets this value to 0. The same
        // reset keeps the change from leaking into the next test that uses the fixture.
        if (!advertDue) YieldoraTool::AdsManager::nextAdAvailableAt = 1e9f;
        // The test service has its advert ready after a short while.
        for (int i = 0; i < int(platform::TestAdvertService::kLoadSeconds * 60) + 10; ++i)
            play.Frame();
        play.game().score = 7;
        // More than the largest limit of 99999, so it ends the game whatever time is left.
        play.game().AddTime(-1e6f);
        play.Frame();
        ASSERT_TRUE(play.made.ui->endGameScreen->activeInHierarchy());
        const SDL_FRect button = play.made.ui->endGameButton->gameObject()
                                     .GetComponent<ui::RectTransform>()
                                     ->screenRect();
        play.Tap({button.x + button.w / 2, button.y + button.h / 2});
        EXPECT_EQ(play.roomLoads, 1);
        // The score was assigned directly and no swap has stored it, so finding 7 here shows that
        // the game saved it on its way out, before the room loaded.
        EXPECT_EQ(play.scoreWhenRoomLoaded, 7);
        EXPECT_EQ(play.advertShownWhenRoomLoaded, advertDue) << "the advert comes first";
        if (advertDue) {
            EXPECT_EQ(AdvertService().shownPlacement(), "video");
        }
    }
}

TEST(Match3GameTest, TheBackKeyLeavesForTheRoomAtAnyTime) {
    Match3Play play;
    play.LayOutBottom({"AA-A----"});
    play.Tap(0, 3);
    play.Tap(0, 2);
    play.Settle();
    const int score = play.game().score;
    play.Frame({test::KeyDown(SDLK_ESCAPE)});
    EXPECT_EQ(play.roomLoads, 1);
    EXPECT_EQ(play.scoreWhenRoomLoaded, score);
}

TEST(Match3GameTest, TheRemovalSoundFollowsTheSoundSwitch) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // The switch has to be written before the scene loads, as the game takes it over into
        // isSound when it starts.
        Match3Play play(
            [soundOn] { Save::Prefs()->SetBool(ConstPlayerPrefsKeys::SoundOn, soundOn); });
        EXPECT_EQ(play.game().isSound, soundOn);
        auto* sound = play.game().GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->clip, nullptr);
        play.LayOutBottom({"AA-A----"});
        play.Tap(0, 3);
        play.Tap(0, 2);
        // The two frames of the second tap are within the swap, so nothing has been removed yet.
        EXPECT_FALSE(sound->isPlaying());
        // Stops on the very frame in which the first points arrive, because a short clip could be
        // over if the test waited for the cascade to settle.
        for (int i = 0; i < 60 && play.game().score == 0; ++i)
            play.Frame();
        EXPECT_EQ(sound->isPlaying(), soundOn);
    }
}

// Where the board and the interface around it land on a screen, in pixels (y downwards).
struct Layout {
    SDL_FRect board;   // the cells' outer edges
    SDL_FRect header;  // the band over the row where new items start
    SDL_FRect timer;
    float spawnY;  // centre of the row above the board
};

// Cell positions are centres, so half a cell is added to reach the outer edges. World y points up
// and screen y down, which is why the top-left corner adds half.y and the bottom-right one
// subtracts it.
Layout LayoutOf(const Match3Play& play) {
    const engine::Camera& camera = *engine::Camera::main();
    const M3_Board& board = play.board();
    const Vector2 half = board.cellSize / 2;
    const Vector2 topLeft =
        camera.WorldToScreenPoint(board.CellPosition(board.rows - 1, 0) + Vector2{-half.x, half.y});
    const Vector2 bottomRight = camera.WorldToScreenPoint(board.CellPosition(0, board.columns - 1) +
                                                          Vector2{half.x, -half.y});
    auto rectOf = [&play](const char* name) {
        for (auto* rect :
             play.made.ui->gameObject().GetComponentsInChildren<ui::RectTransform>(true))
            if (rect->gameObject().name() == name) return rect->screenRect();
        // A missing rectangle is recorded as a failure and an empty one is returned, since a fatal
        // ASSERT cannot be used in a function that returns a value.
        ADD_FAILURE() << "no " << name;
        return SDL_FRect{};
    };
    return {{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
            rectOf("Header"),
            rectOf("Timer"),
            camera.WorldToScreenPoint(play.game().spawnPoints[0]).y};
}

TEST(Match3SceneTest, TheBoardFitsUprightPhonesAndWideWindowsBelowItsHeader) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{540, 960}, Size{1080, 2400}, Size{720, 1280}, Size{1280, 720},
                      Size{1920, 1080}, Size{800, 600}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Match3Play play({}, size.width, size.height);
        play.Frame();
        const Layout at = LayoutOf(play);
        EXPECT_GE(at.timer.x, 0) << "the clock's bar is on the screen, left of the board";
        EXPECT_LE(at.timer.x + at.timer.w, at.board.x);
        EXPECT_LE(at.board.x + at.board.w, float(size.width));
        EXPECT_NEAR(at.board.x + at.board.w / 2, float(size.width) / 2, 2) << "centred across";
        EXPECT_LE(at.board.y + at.board.h, float(size.height));
        // The tolerance is a quarter of a cell: for a board 720 pixels high a cell is 60, so the
        // header may end up to 15 pixels off.
        EXPECT_NEAR(at.header.y + at.header.h, at.board.y, at.board.h / 12 / 4)
            << "the header ends at the board's top";
        EXPECT_LT(at.spawnY, at.header.y + at.header.h) << "new items start under the header";
        // Either share is enough, because an upright screen is limited by its width and a wide one
        // by its height.
        EXPECT_TRUE(at.board.h > float(size.height) * 0.6f || at.board.w > float(size.width) * 0.8f)
            << "the board takes most of the room it has";
    }
}

TEST(Match3SceneTest, TheEndScreenShowsTheScoreOverTheDimmedBoard) {
    Match3Play play;
    // The same pixel is sampled before and after the end screen appears, so the comparison needs
    // no fixed colour for the board. The colour is copied out before the temporary renderer goes
    // away.
    const engine::Color boardBefore = play.Draw()->PixelAt(60, 880);
    play.game().score = 12;
    play.game().AddTime(-1e6f);
    play.Frame();
    auto picture = play.Draw("match3-end-screen.png");
    EXPECT_EQ(play.made.ui->finalScore->text, "Score: 12");
    const engine::Color dimmed = picture->PixelAt(60, 880);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, boardBefore.r + boardBefore.g + boardBefore.b - 0.2f);
    const engine::Color panel = picture->PixelAt(270, 300);
    // The three channels add up to 3 for pure white, so a sum above 2.7 means a very light colour.
    EXPECT_GT(panel.r + panel.g + panel.b, 2.7f) << "the cream panel in the middle";
}

// The pops of the removed items, where they are on the board.
std::vector<Vector2> Pops() {
    std::vector<Vector2> at;
    // A destroyed object can stay in the scene until the frame ends, so those already marked are
    // left out of the count.
    for (M3_Pop* pop : engine::SceneManager::Current()->FindObjectsOfType<M3_Pop>())
        if (!pop->gameObject().isDestroyed()) at.push_back(pop->transform().position());
    return at;
}

// Each removed item leaves a pop of its own picture where it lay, and the points rise from the
// middle of the run; a swap that is undone pops nothing and shows no points.
TEST(Match3GameTest, AMatchPopsExactlyItsItemsAndShowsItsPointsWhereItWas) {
    Match3Play play;
    play.LayOutBottom({"AB------"});
    play.Tap(0, 0);
    play.Tap(0, 1);
    // 40 frames are about 0.67 s against 0.1 s for a swap in one direction, so the loop covers the
    // exchange and its undoing, and checks for pops at every step.
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(Pops().empty());
        play.Frame();
    }
    EXPECT_EQ(play.made.ui->popUps->childCount(), 0u);

    play.LayOutBottom({"AA-A----"});
    play.Tap(0, 3);
    play.Tap(0, 2);
    // Ends on the frame that scores, while the pops and the points are still fresh and have not
    // moved or faded away.
    for (int i = 0; i < 60 && play.game().score == 0; ++i)
        play.Frame();
    ASSERT_EQ(play.game().score, 1);
    std::vector<Vector2> pops = Pops();
    ASSERT_EQ(pops.size(), 3u) << "one pop for each of the three";
    for (int column = 0; column < 3; ++column) {
        const Vector2 cell = play.board().CellPosition(0, column);
        // Exactly one pop per cell: together with the total of three, this rules out two pops on
        // one cell as well as a pop elsewhere.
        EXPECT_EQ(std::count_if(pops.begin(), pops.end(),
                                [&](Vector2 p) { return (p - cell).Magnitude() < 1e-3f; }),
                  1)
            << "column " << column;
    }
    ASSERT_EQ(play.made.ui->popUps->childCount(), 1u);
    engine::GameObject* popUp = play.made.ui->popUps->GetChild(0);
    EXPECT_EQ(popUp->GetComponent<ui::Text>()->text, "+1");
    // The run covers columns 0 to 2, so column 1 is its middle.
    const Vector2 middle = play.OnScreen(0, 1);
    const SDL_FRect r = popUp->GetComponent<ui::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x + r.w / 2, middle.x, 1);
    EXPECT_NEAR(r.y + r.h / 2, middle.y, 1);
    play.Settle();
    play.Frames(60);
    EXPECT_TRUE(Pops().empty()) << "a pop lasts a blink";
    EXPECT_EQ(play.made.ui->popUps->childCount(), 0u) << "the points fade within a second";
}

// The glow follows the pick: on the picked item while the game waits for a neighbour, gone
// when the swap starts or the pick is dropped.
TEST(Match3GameTest, TheGlowMarksThePickedItemOnlyWhileItIsPicked) {
    Match3Play play;
    play.LayOutBottom({"AB-C----"});
    // The glow is a child of the board and its object stays in place; only its renderer is
    // switched on and off, so the pointers fetched here can be used throughout the test.
    engine::GameObject* glowObject = play.board().gameObject().FindChild("Selection");
    ASSERT_NE(glowObject, nullptr);
    auto* glow = glowObject->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(glow->enabled());
    play.Tap(0, 0);
    EXPECT_TRUE(glow->enabled());
    EXPECT_EQ(glowObject->transform().position(), play.board().CellPosition(0, 0));
    play.Tap(0, 3);  // not a neighbour: the pick is dropped
    EXPECT_FALSE(glow->enabled());
    play.Release();
    play.Tap(0, 0);
    play.Tap(0, 1);
    EXPECT_FALSE(glow->enabled()) << "the swap has started";
}

// The bar turns amber, then red, as the share of time left runs low; the seconds show once
// the clock has a real limit, and the stopwatch beats in the last five.
TEST(Match3GameTest, TheClockShowsUrgencyAsItRunsOut) {
    Match3Play play;
    M3_UIController& view = *play.made.ui;
    EXPECT_EQ(view.seconds->text, "") << "almost a day before the first points: no number";
    struct Case {
        float seconds, limit;
        engine::Color32 colour;
        const char* shown;
    };
    const engine::Color32 green{92, 196, 96, 255}, amber{255, 184, 28, 255}, red{236, 64, 58, 255};
    // The colour follows the share left: 7.2 of 12 is 60% and green, 4.2 is 35% and amber, 2.5 is
    // about 21% and red. The number is rounded up, so 0.4 s still shows 1 and zero is not shown
    // early, and 900 s appears as minutes and seconds.
    for (const Case& c :
         {Case{900, 1000, green, "15:00"}, Case{7.2f, 12, green, "8"}, Case{4.2f, 12, amber, "5"},
          Case{2.5f, 12, red, "3"}, Case{0.4f, 12, red, "1"}}) {
        view.TimerUpdate(c.seconds, c.limit);
        EXPECT_EQ(view.timerIndicator->fill->color, c.colour) << c.seconds;
        EXPECT_EQ(view.seconds->text, c.shown);
    }
    // At 100 points the clock holds 6 s: each whole second of the last five beats once.
    play.Frames(30);  // the beats above are over
    play.game().score = 100;
    // The clock still holds nearly 99999 s from the score of 0; adding time applies the new limit
    // and brings it down to 6 s.
    play.game().AddTime(10);
    int beats = 0;
    bool wasBeating = false;
    // Seven seconds of frames, one more than the clock holds, so the game ends inside the loop and
    // a clock that stood still would fail the check after it.
    for (int i = 0; i < 7 * 60 && play.game().state != State::End; ++i) {
        play.Frame();
        // Counts only the change from still to playing, so a beat that lasts several frames counts
        // once. This needs each beat to finish before the next second starts.
        if (!wasBeating && view.stopwatchPunch->isPlaying()) ++beats;
        wasBeating = view.stopwatchPunch->isPlaying();
    }
    EXPECT_EQ(play.game().state, State::End);
    EXPECT_EQ(beats, 5);
}

}  // namespace
