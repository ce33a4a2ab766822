// Going from the room into a mini game and back, as the play machine and the mini game's exit
// do: loading the scene, its first frame and its first drawing (540 x 960, off-screen). The
// first trip of a process is the player's first game, with the mini game's pictures still to
// be read and rasterised; the later trips find them kept.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/OffscreenRenderer.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "persistence/Save.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Loads a scene and runs and draws its first frame; returns the milliseconds it took.
double LoadAndDraw(const std::string& scene, engine::OffscreenRenderer& target,
                   engine::ScopedFakeClock& clock) {
    const Clock::time_point start = Clock::now();
    engine::SceneManager::LoadSceneNow(scene);
    clock->Advance(1.0 / 60);
    engine::SceneManager::Tick(1.0f / 60);
    engine::Graphics g = target.graphics();
    engine::SceneManager::Render(g);
    SDL_RenderFlush(g.renderer);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration is one trip: into the mini game and back to the room. The counters give the
// first trip and the medians of the later ones, each way.
void BM_MiniGameTrip(benchmark::State& state, const std::string& miniGame) {
    auto dir = std::filesystem::temp_directory_path() /
               ("quillo-bench-scene-load-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Log::SetQuiet(true);
    engine::Audio::SetWanted(false);  // as a headless run: no sound device
    engine::Resources::ClearCache();
    engine::ScopedFakeClock clock(1766491200.0);
    Save::Reset();
    RegisterGameScenes();
    engine::OffscreenRenderer target(540, 960);
    LoadAndDraw("BaseScene", target, clock);
    std::vector<double> into, back;
    for (auto _ : state) {
        into.push_back(LoadAndDraw(miniGame, target, clock));
        back.push_back(LoadAndDraw("BaseScene", target, clock));
        state.SetIterationTime((into.back() + back.back()) / 1000);
    }
    state.counters["first_into_ms"] = into.empty() ? 0 : into.front();
    state.counters["first_back_ms"] = back.empty() ? 0 : back.front();
    if (into.size() > 1) {
        state.counters["into_ms"] = Median({into.begin() + 1, into.end()});
        state.counters["back_ms"] = Median({back.begin() + 1, back.end()});
    }
    engine::SceneManager::Shutdown();
    engine::Audio::Shutdown();
    Save::Reset();
    engine::Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_MiniGameTrip, Match3MiniGame, std::string("Match3MiniGame"))
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MiniGameTrip, RunnerMiniGame, std::string("RunnerMiniGame"))
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
