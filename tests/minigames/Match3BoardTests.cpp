// The match-3 board model: runs, collapse, the first fill and the refill, removal, swaps and
// the movement of items, on small boards drawn as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "minigames/Match3Fixture.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Board.h"
#include "minigames/match3/M3_Tweener.h"
#include "minigames/match3/M3_Utils.h"
#include "support/FrameDriver.h"

namespace {

using engine::Vector2;
using match3test::PictureBoard;

// For positions that come out of float arithmetic. Near 4, neighbouring floats are about 4.8e-7
// apart, so 1e-5 allows some twenty steps of rounding. Tests that need an exact position compare
// with EXPECT_EQ instead.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// Pictures are drawn top row first, while rows are numbered from the bottom: the last string is
// row 0. A dot is an empty cell.
struct RunCase {
    const char* what;
    std::vector<std::string> picture;
    int row, column;
    std::size_t horizontal, vertical, match;  // cells found; 0 is "nothing"
};

TEST(Match3BoardTest, RunsAreTheWholeLineOfEqualItemsThroughACell) {
    // Runs shorter than three count as nothing, and a gap or another kind ends a run. At the
    // corner of the L, both runs contain the asked cell, so the match is 3 + 3 - 1 = 5. At the end
    // of an arm the match is 3, because only the lines through the asked cell are searched, not
    // those through the cells it finds.
    const std::vector<RunCase> cases = {
        {"a row of four, at its first cell", {"AAAAB"}, 0, 0, 4, 0, 4},
        {"a row of four, at its third cell", {"AAAAB"}, 0, 2, 4, 0, 4},
        {"a row of four, at its last cell", {"BAAAA"}, 0, 4, 4, 0, 4},
        {"a column of three", {"A", "A", "A", "B"}, 1, 0, 0, 3, 3},
        {"an L of five at its corner", {"A..", "A..", "AAA"}, 0, 0, 3, 3, 5},
        {"an L of five at an arm's end", {"A..", "A..", "AAA"}, 0, 2, 3, 0, 3},
        {"a T of five at its crossing", {"AAA", ".A.", ".A."}, 2, 1, 3, 3, 5},
        {"two equal items", {"AAB"}, 0, 0, 0, 0, 0},
        {"an empty cell between equal items", {"AA.AA"}, 0, 1, 0, 0, 0},
        {"three past an empty cell", {"AA.AAA"}, 0, 4, 3, 0, 3},
        {"an empty starting cell", {"A.A"}, 0, 1, 0, 0, 0},
        {"another kind breaks the line", {"AABAA"}, 0, 0, 0, 0, 0},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        PictureBoard made(c.picture);
        Cell* cell = made.At(c.row, c.column);
        EXPECT_EQ(made.board->GetMatchesHorizontally(cell).size(), c.horizontal);
        EXPECT_EQ(made.board->GetMatchesVertically(cell).size(), c.vertical);
        const M3_Match match = made.board->GetMatch(cell);
        EXPECT_EQ(std::size_t(match.Count()), c.match);
        EXPECT_EQ(match.Cells().size(), c.match) << "each cell once";
    }
}

// Each row is asked about twice, through two of its cells. Simply joining the four runs would give
// 12 entries, and the merged match must hold 6. The first cell asked for stays at the front.
TEST(Match3BoardTest, MatchesOfSeveralCellsHoldEachCellOnce) {
    PictureBoard made({"BBB", "AAA"});
    const M3_Match matches =
        made.board->GetMatches({made.At(0, 0), made.At(0, 1), made.At(1, 2), made.At(1, 0)});
    EXPECT_EQ(matches.Count(), 6);
    EXPECT_EQ(matches.cells.front(), made.At(0, 0));
}

TEST(Match3BoardTest, CollapseLetsEachAskedColumnFallIntoItsGaps) {
    // Column 0 has rows 2 and 5 empty; column 1 has a gap too but is not asked for.
    PictureBoard made({"LL", "KK", "JJ", "II", "HH", "GG", "..", "EE", "DD", "..", "BB", "AA"}, 12);
    // Taken before the collapse, because afterwards these cells hold other items. D has one gap
    // below it and falls from row 3 to row 2; G has two and falls from row 6 to row 4.
    Item* d = made.ItemAt(3, 0);
    Item* g = made.ItemAt(6, 0);
    const M3_Collapse collapse = made.board->CollapseColumns({0});

    EXPECT_EQ(made.Picture(), (std::vector<std::string>{".L", ".K", "LJ", "KI", "JH", "IG", "H.",
                                                        "GE", "ED", "D.", "BB", "AA"}))
        << "rows 3-4 fell by one, rows 6 and up by two, the top two cells are empty";
    EXPECT_EQ(collapse.MaxDistance, 2);
    EXPECT_EQ(d->Cell, made.At(2, 0)) << "the item's cell follows";
    EXPECT_EQ(g->Cell, made.At(4, 0));
    // Eight items move, those from rows 3, 4 and 6 to 11, and they end in rows 2 to 9. The items
    // in rows 0 and 1 stay where they are and are not listed.
    ASSERT_EQ(collapse.Count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(collapse.cells[std::size_t(i)], made.At(2 + i, 0))
            << "the cells filled, bottom up";
    EXPECT_EQ(d->gameObject().transform().localPosition, made.board->CellPosition(3, 0))
        << "positions on screen are moved later";
}

TEST(Match3BoardTest, RefillDropsNewItemsFromAboveTheColumn) {
    struct Case {
        const char* what;
        int emptyFrom;  // rows from here to the top are empty
        int distance;
    };
    for (const Case& c : {Case{"the top two cells", 10, 2}, Case{"the whole column", 0, 12}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> picture(12, "AB");
        // Row 11 is the first string, so row r is at index 11 - r. With emptyFrom 10, indexes 1
        // and 0 get a dot in column 1, and column 0 stays full.
        for (int row = c.emptyFrom; row < 12; ++row)
            picture[std::size_t(11 - row)][1] = '.';
        PictureBoard made(picture);
        const M3_Collapse fresh = made.game->GenerateNewItems({1});

        // New items start one row above the board, at what would be row 12. The longest fall is
        // therefore 12 - emptyFrom: 2 for the top two cells and 12 for the whole column.
        EXPECT_EQ(fresh.MaxDistance, c.distance) << "the lowest new item falls farthest";
        ASSERT_EQ(fresh.Count(), 12 - c.emptyFrom);
        for (int row = c.emptyFrom; row < 12; ++row) {
            Cell* cell = made.At(row, 1);
            EXPECT_EQ(fresh.cells[std::size_t(row - c.emptyFrom)], cell);
            ASSERT_FALSE(cell->IsEmpty());
            EXPECT_EQ(cell->Item->Cell, cell);
            EXPECT_EQ(&cell->Item->gameObject().parent()->transform(), &made.board->transform());
            // All new items of a column wait on the same spawn point. They are already linked to
            // their cells, but moving them on screen is a separate step, as after a collapse.
            ExpectNear(cell->Item->transform().position(), made.game->spawnPoints[1]);
        }
        EXPECT_TRUE(made.board->GetEmptyCellsOnColumn(1).empty());
    }
}

// Cells are 0.7 apart both ways: -2.37 + 7 * 0.7 = 2.53 across and -4.27 + 11 * 0.7 = 3.43 up. The
// spawn points share the columns' x and lie one step above the top row, at 3.43 + 0.7 = 4.13.
TEST(Match3BoardTest, DefaultGeometryPlacesCellsAndSpawnPoints) {
    PictureBoard made(std::vector<std::string>(12, "........"));
    ExpectNear(made.board->CellPosition(0, 0), {-2.37f, -4.27f});
    ExpectNear(made.board->CellPosition(11, 7), {2.53f, 3.43f});
    ASSERT_EQ(made.game->spawnPoints.size(), 8u);
    ExpectNear(made.game->spawnPoints[0], {-2.37f, 4.13f});
    ExpectNear(made.game->spawnPoints[7], {2.53f, 4.13f});
}

// Compares each character with the two strings before it, so fewer than three rows give false.
// Dots would match each other too, so it is meant for full boards.
bool HasVerticalRun(const std::vector<std::string>& picture) {
    for (std::size_t row = 2; row < picture.size(); ++row)
        for (std::size_t column = 0; column < picture[row].size(); ++column)
            if (picture[row][column] == picture[row - 1][column] &&
                picture[row][column] == picture[row - 2][column])
                return true;
    return false;
}

TEST(Match3BoardTest, FirstFillNeverHoldsAVerticalRun) {
    PictureBoard made(std::vector<std::string>(12, "........"), 3);
    int horizontalRuns = 0;
    // Each seed refills the same board, and a fixed list of seeds makes a failure repeatable from
    // the number in its message.
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        engine::Random::InitState(seed);
        made.game->GenerateItems();
        const std::vector<std::string> picture = made.Picture();
        ASSERT_FALSE(HasVerticalRun(picture)) << "seed " << seed;
        // This counts cells, not runs: one row of three adds 3 to the total. That is enough, since
        // the check below just needs it to be above zero.
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 8; ++column)
                if (made.board->GetMatchesHorizontally(made.At(row, column)).size() >= 3)
                    ++horizontalRuns;
    }
    // Three kinds make the rare case common enough to see: the vertical redraw can bring
    // back the kind of the two items on the left.
    EXPECT_GT(horizontalRuns, 0);
}

TEST(Match3BoardTest, FirstFillPutsANamedItemOnEveryCellAndClearsTheOldOnes) {
    PictureBoard made(std::vector<std::string>(12, "AAAAAAAA"));
    // Kept to show that filling a board that is already full destroys the old items and does not
    // reuse them. The pointer is read straight after the fill, with no frame in between.
    Item* old = made.ItemAt(5, 5);
    engine::Random::InitState(4);
    made.game->GenerateItems();
    EXPECT_TRUE(old->gameObject().isDestroyed());
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 8; ++column) {
            Item* item = made.ItemAt(row, column);
            ASSERT_NE(item, nullptr);
            EXPECT_NE(item, old);
            EXPECT_EQ(item->Cell, made.At(row, column));
            // Unlike a refill, the first fill puts items directly on their cells, with no fall
            // from the spawn points.
            ExpectNear(item->transform().position(), made.board->CellPosition(row, column));
            EXPECT_EQ(item->gameObject().name(),
                      "Item_r" + std::to_string(row) + "_c" + std::to_string(column));
        }
}

TEST(Match3BoardTest, SwapExchangesTheLinksAndUndoPutsThemBack) {
    PictureBoard made({"AB"});
    Item* a = made.ItemAt(0, 0);
    Item* b = made.ItemAt(0, 1);
    // Swap changes both directions of the link, the cell's item and the item's cell, and the
    // object names that carry the row and column. Positions stay for a later movement, so a swap
    // that is undone has nothing to correct on screen.
    made.board->Swap(made.At(0, 0), made.At(0, 1));
    EXPECT_EQ(made.Picture(), std::vector<std::string>{"BA"});
    EXPECT_EQ(a->Cell, made.At(0, 1));
    EXPECT_EQ(a->gameObject().name(), "Item_r0_c1") << "renamed as it moves";
    EXPECT_EQ(b->gameObject().name(), "Item_r0_c0");
    EXPECT_EQ(a->transform().localPosition, made.board->CellPosition(0, 0)) << "screen untouched";
    made.board->UndoLastSwap();
    EXPECT_EQ(made.Picture(), std::vector<std::string>{"AB"});
    EXPECT_EQ(a->Cell, made.At(0, 0));
    // Undoing keeps the record of the swap: both cells are still stored, in the order in which
    // they were passed to Swap.
    EXPECT_EQ(made.board->lastSwappedCell1, made.At(0, 0));
    EXPECT_EQ(made.board->lastSwappedCell2, made.At(0, 1));
}

TEST(Match3BoardTest, NeighboursAreSideBySideOrOneAboveTheOther) {
    PictureBoard made({"AAA", "AAA", "AAA"});
    struct Case {
        int row, column;
        bool neighbour;
    };
    // From the centre (1, 1).
    const Case cases[] = {{1, 0, true},  {1, 2, true},  {0, 1, true}, {2, 1, true},
                          {0, 0, false}, {2, 2, false}, {1, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(M3_Utils::AreVerticalOrHorizontalNeighbors(*made.ItemAt(1, 1),
                                                             *made.ItemAt(c.row, c.column)),
                  c.neighbour)
            << c.row << "," << c.column;
    // From the centre of a 3 by 3 board no cell is two steps away in a straight line, so longer
    // boards are needed to show that sharing a row or column is not enough.
    PictureBoard wide({"AAA"});
    EXPECT_FALSE(
        M3_Utils::AreVerticalOrHorizontalNeighbors(*wide.ItemAt(0, 0), *wide.ItemAt(0, 2)));
    PictureBoard tall({"A", "A", "A"});
    EXPECT_FALSE(
        M3_Utils::AreVerticalOrHorizontalNeighbors(*tall.ItemAt(0, 0), *tall.ItemAt(2, 0)));
}

// Two different items of one kind are equal. A null argument is allowed and gives false, so the
// item of an empty cell can be passed without a check.
TEST(Match3BoardTest, EqualityIsTheKindAndNeverNone) {
    PictureBoard made({"AAB"});
    EXPECT_TRUE(made.ItemAt(0, 0)->IsEqual(made.ItemAt(0, 1)));
    EXPECT_FALSE(made.ItemAt(0, 0)->IsEqual(made.ItemAt(0, 2)));
    EXPECT_FALSE(made.ItemAt(0, 0)->IsEqual(nullptr));
}

TEST(Match3BoardTest, RemovalEmptiesTheCellAndLeavesAShortEffect) {
    PictureBoard made({"AB"});
    // Replaces the effect list with a single template, so that whichever effect is picked can be
    // found by the name Pop.
    made.game->effectTemplates = {[](engine::GameObject& root) { root.SetName("Pop"); }};
    made.game->effectDuration = 0.5f;
    Item* a = made.ItemAt(0, 0);
    // The cell is emptied and the item marked destroyed within the call, before any frame runs.
    // The effect appears where the item was, and it is looked up while its half second has not
    // begun to pass.
    made.game->DestroyItem(a);
    EXPECT_TRUE(made.At(0, 0)->IsEmpty());
    EXPECT_TRUE(a->gameObject().isDestroyed());
    engine::GameObject* effect = made.scene.Find("Pop");
    ASSERT_NE(effect, nullptr);
    ExpectNear(effect->transform().position(), made.board->CellPosition(0, 0));
}

// A tweener in a scene of its own, driven frame by frame.
class TweenerTest : public ::testing::Test {
protected:
    // Time is shared by the whole program, so it is reset before each test. GoogleTest builds a
    // new fixture for every test, which gives each one a fresh scene; the scene owns the object.
    void SetUp() override {
        engine::Time::Reset();
        object = scene.CreateGameObject("Moving");
    }
    void Frames(int n, float seconds) {
        for (int i = 0; i < n; ++i)
            test::RunStandaloneFrame(scene, seconds);
    }
    engine::Scene scene{"TweenerTest"};
    engine::GameObject* object = nullptr;
};

TEST_F(TweenerTest, MovesInAStraightLineAndEndsExactlyOnTarget) {
    // The object has no tweener yet; TweenPosition adds one, which is why it is fetched after the
    // call.
    M3_Utils::TweenPosition(object->transform(), 1.0f, {2, -1});
    auto* tweener = object->GetComponent<M3_Tweener>();
    ASSERT_NE(tweener, nullptr);
    Frames(1, 0.25f);  // the tweener starts in this frame
    Frames(1, 0.25f);
    // Two frames of 0.25 are half of the one second, so the object is half way to (2, -1). The
    // frame in which the tweener starts already counts in full.
    ExpectNear(object->transform().localPosition, {1.0f, -0.5f});
    // Just 0.5 seconds are left and these frames bring 0.75. The extra time must not carry the
    // object past the target, and the final position is compared exactly, so it has to be set to
    // the target and not merely come close.
    Frames(3, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vector2{2, -1}));
    EXPECT_FALSE(tweener->isTweening);
}

TEST_F(TweenerTest, ANewMovementStartsFromWhereTheObjectIs) {
    M3_Utils::TweenPosition(object->transform(), 1.0f, {4, 0});
    Frames(2, 0.25f);  // half way
    // The object is at (2, 0) when the target changes. A quarter of a second is half of the new
    // movement, so it should be midway between (2, 0) and (0, 2), at (1, 1). Starting from the old
    // origin (0, 0) would give (0, 1), and finishing the old movement first would give another
    // path. The existing tweener is redirected, since two on one object would both write its
    // position.
    M3_Utils::TweenPosition(object->transform(), 0.5f, {0, 2});
    EXPECT_EQ(object->GetComponents<M3_Tweener>().size(), 1u) << "one tweener per object";
    Frames(1, 0.25f);
    ExpectNear(object->transform().localPosition, {1.0f, 1.0f});
    Frames(2, 0.25f);
    EXPECT_EQ(object->transform().localPosition, (Vector2{0, 2}));
}

}  // namespace
