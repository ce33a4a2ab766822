// One cascade step of the match-3 on a full 8 x 12 board as the scene builds it: find the run
// through the swapped cells, remove its items (with their effects), collapse the columns,
// refill them, start the falls and find the runs again. The argument is the run's length
// along the bottom row (3: the common case; 8: the whole row, every item of the board moves).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Board.h"
#include "minigames/match3/M3_Game.h"
#include "persistence/Save.h"
#include "scenes/Match3Scene.h"

namespace {

void RunFrame(engine::Scene& scene, float seconds) {
    engine::Time::deltaTime = engine::Time::unscaledDeltaTime = seconds;
    engine::Time::time += seconds;
    ++engine::Time::frameCount;
    scene.RunFrame();
}

void BM_Match3CascadeStep(benchmark::State& state) {
    const int runLength = int(state.range(0));
    auto dir = std::filesystem::temp_directory_path() / "quillo-bench-match3";
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Log::SetQuiet(true);
    Save::Reset();
    engine::Time::Reset();
    engine::Random::InitState(11);
    {
        engine::Scene scene("Match3Bench");
        const Match3SceneObjects made = BuildMatch3Scene(scene);
        M3_Board& board = *made.board;
        M3_Game& game = *made.game;
        RunFrame(scene, 1.0f / 60);  // the first fill
        for (auto _ : state) {
            state.PauseTiming();
            // A run along the bottom row, of the kind of its first item.
            for (int column = 1; column < runLength; ++column)
                board(0, column)->Item->type = board(0, 0)->Item->type;
            state.ResumeTiming();

            M3_Match total = board.GetMatch(board(0, 0));
            total.AddCellRange(board.GetMatch(board(0, 1)).cells);
            std::vector<int> columns;
            for (Cell* cell : total.Cells()) {
                columns.push_back(cell->Column);
                game.DestroyItem(cell->Item);
            }
            const M3_Collapse collapse = board.CollapseColumns(columns);
            const M3_Collapse fresh = game.GenerateNewItems(columns);
            const int distance = std::max(collapse.MaxDistance, fresh.MaxDistance);
            game.MoveAndAnimate(fresh.cells, distance);
            game.MoveAndAnimate(collapse.cells, distance);
            M3_Match again = board.GetMatches(collapse.cells);
            again.AddCellRange(board.GetMatches(fresh.cells).cells);
            benchmark::DoNotOptimize(again.Count());

            state.PauseTiming();
            RunFrame(scene, 1.0f);  // the falls end, the removed objects and the effects go
            RunFrame(scene, 1.0f);
            state.ResumeTiming();
        }
    }
    Save::Reset();
    engine::Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Match3CascadeStep)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
