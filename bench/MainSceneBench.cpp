// One frame of the main scene's game logic, no drawing: the game controller's save, the
// catalogues, the inventory; the wall clock is fake so every run is the same.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "persistence/Save.h"
#include "scenes/GameScenes.h"

namespace {

void BM_MainSceneFrameNoPets(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "quillo-bench-main-scene";
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Log::SetQuiet(true);
    engine::ScopedFakeClock clock(1766448000.0);
    Save::Reset();
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("BaseScene");
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine::SceneManager::Tick(1.0f / 60);
    }
    engine::SceneManager::Shutdown();
    Save::Reset();
    engine::Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainSceneFrameNoPets)->Unit(benchmark::kMicrosecond);

}  // namespace
