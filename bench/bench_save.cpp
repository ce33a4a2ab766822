// The cost of saving: serialising the game save, the whole Save::SaveGame (serialise and the
// crash-safe replacement of data.svgm), and the latency of 100,000 saves in a row.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "persistence/SafeFile.h"
#include "persistence/Save.h"
#include "persistence/SaveEncoder.h"

namespace {

// A fresh data directory for the saves of one benchmark (QUILLO_BENCH_DIR, else the temp dir),
// and a wall clock that a benchmark moves by a frame (1/60 s) a save, as the game's clock goes:
// the spare is then brought up to date once in 60 saves, as in the game.
class BenchDataDir {
public:
    BenchDataDir() {
        const char* base = std::getenv("QUILLO_BENCH_DIR");
        std::string pattern =
            (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().c_str()) /
             "quillo-bench-XXXXXX")
                .string();
        m_path = mkdtemp(pattern.data());
        engine::Paths::SetPersistentDataPath(m_path);
        engine::Log::SetQuiet(true);
        Save::Reset();
    }
    ~BenchDataDir() {
        Save::Reset();
        std::filesystem::remove_all(m_path);
    }
    void NextFrame() { m_clock->Advance(1.0 / 60); }

private:
    std::string m_path;
    engine::ScopedFakeClock m_clock{1.8e9};
};

GameSaveData SaveOf(const BenchGame& game) {
    GameSaveData save;
    save.playerData = std::make_shared<PlayerData>(game);
    save.prefs = std::make_shared<Prefs>();
    save.prefs->SetInt("QuilloCat_reminingGoldOfMiniGame", 0);
    save.prefs->SetInt("notificationEvent:Food", 17);
    return save;
}

void BM_SerializeGameSave(benchmark::State& state) {
    BenchGame game(int(state.range(0)));
    GameSaveData save = SaveOf(game);
    SaveEncoder encoder;
    std::size_t bytes = encoder.Encode(save).size();
    // The comparison with Mono serialises the same graph: hand it the file when asked.
    if (const char* out = std::getenv("QUILLO_BENCH_GRAPH_OUT")) {
        auto encoded = encoder.Encode(save);
        if (FILE* file = std::fopen(out, "wb")) {
            std::fwrite(encoded.data(), 1, encoded.size(), file);
            std::fclose(file);
        }
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        encoder.Forget();  // whole, as the comparison with Mono has it
        benchmark::DoNotOptimize(encoder.Encode(save).data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["allocs_per_op"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_SerializeGameSave)->Arg(10)->Arg(50);

// The same save encoded again over its last bytes, its pets' needs changed, as every frame's
// save is while the same pets, foods and settings keys are kept.
void BM_SerializeGameSaveAgain(benchmark::State& state) {
    BenchGame game(int(state.range(0)));
    GameSaveData save = SaveOf(game);
    SaveEncoder encoder;
    encoder.Encode(save);
    const long before = bench::AllocationCount();
    long patched = 0;
    for (auto _ : state) {
        for (const auto& pet : save.playerData->inventoryPets)
            pet->HungryPersent += 0.001;
        benchmark::DoNotOptimize(encoder.Encode(save).data());
        patched += encoder.LastWasPatched();
    }
    state.counters["patched"] = double(patched) / double(state.iterations());
    state.counters["allocs_per_op"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_SerializeGameSaveAgain)->Arg(10)->Arg(50);

void BM_SaveGame(benchmark::State& state) {
    BenchDataDir dir;
    BenchGame game(int(state.range(0)));
    Save::SaveGame(game);  // the first save creates the files and the buffers
    Save::SaveGame(game);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        dir.NextFrame();
        ++game.gold;
        Save::SaveGame(game);
    }
    state.counters["allocs_per_op"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_SaveGame)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A frame's save of a game in which nothing stored changed (every pet asleep at night): the
// file and its spare already hold it, so it is read back and left as it is.
void BM_SaveGameUnchanged(benchmark::State& state) {
    BenchDataDir dir;
    BenchGame game(int(state.range(0)));
    for (int i = 0; i < 3; ++i)
        Save::SaveGame(game);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        dir.NextFrame();
        Save::SaveGame(game);
    }
    state.counters["allocs_per_op"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_SaveGameUnchanged)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The two saves of a frame in the room: the game save (its gold changed) and the play-machine
// save of a full machine, whose battery timestamp follows the clock.
void BM_FrameSaves(benchmark::State& state) {
    BenchDataDir dir;
    BenchGame game(int(state.range(0)));
    auto machine = std::make_shared<PlayMachineData>();
    for (int i = 0; i < 3; ++i) {
        Save::SaveGame(game);
        Save::SavePlayMachine(machine);
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        dir.NextFrame();
        ++game.gold;
        Save::SaveGame(game);
        machine->LastRecievedBateryTimestamp = engine::Clock::UnixNow();
        Save::SavePlayMachine(machine);
    }
    state.counters["allocs_per_op"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameSaves)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_SaveGameDurable(benchmark::State& state) {
    BenchDataDir dir;
    BenchGame game(10);
    Save::SaveGame(game, Save::Durability::Device);
    for (auto _ : state)
        Save::SaveGame(game, Save::Durability::Device);
}
BENCHMARK(BM_SaveGameDurable)->Unit(benchmark::kMicrosecond)->Iterations(200);

// 100,000 frames' saves in a row: the distribution of their latencies.
void BM_SaveGame100kLatency(benchmark::State& state) {
    constexpr int kSaves = 100000;
    BenchDataDir dir;
    BenchGame game(10);
    std::vector<double> micros(kSaves);
    Save::SaveGame(game);
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        for (int i = 0; i < kSaves; ++i) {
            dir.NextFrame();
            ++game.gold;
            auto start = std::chrono::steady_clock::now();
            Save::SaveGame(game);
            micros[std::size_t(i)] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        allocations = bench::AllocationCount() - before;
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min<std::size_t>(kSaves - 1, std::size_t(q * kSaves))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99.9_us"] = at(0.999);
    state.counters["p99.99_us"] = at(0.9999);
    state.counters["max_us"] = micros.back();
    state.counters["over_16ms"] =
        double(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 16000; }));
    state.counters["allocs"] = double(allocations);
}
BENCHMARK(BM_SaveGame100kLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The crash-safe replacement alone, for the size of a 10-pet game save.
void BM_SafeFileReplace(benchmark::State& state) {
    BenchDataDir dir;
    std::vector<std::uint8_t> bytes(3620, 'x');
    Save::CheckSavesDirectory();
    SafeFile file(Save::SavePath("replace"));
    std::string error;
    for (auto _ : state) {
        dir.NextFrame();
        ++bytes[100];
        file.Replace(bytes, false, error);
    }
}
BENCHMARK(BM_SafeFileReplace)->Unit(benchmark::kMicrosecond);

}  // namespace
