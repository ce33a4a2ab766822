// How quickly the game starts and ends: the real `quillo` program, headless, started in the
// room ("BaseScene") or a mini game until its first frame is drawn, and how long it takes from
// its quit to being gone. The program prints the steady clock's times of both moments
// (--timings); the benchmark reads the same clock before it starts the program and after the
// program has exited. The data folder is made by one run first, so the runs measured find a
// save, the pictures kept from the last run and a warm disk cache, as a player's second start
// does; a few starts without the kept pictures follow.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double startToFirstFrameMs = 0;  // from starting the program to its first frame drawn
    double quitToGoneMs = 0;         // from its quit to its exit seen by the parent
    // The start's parts, when the game prints them: until the game's own code runs (the shared
    // libraries loaded), SDL and the services, the scene's build, its first frame (logic and
    // drawing).
    double toGameMs = 0, servicesMs = 0, sceneMs = 0, firstFrameMs = 0;
    bool ok = false;
};

// The environment without a sound driver: a headless run then opens no sound device.
std::vector<char*> EnvironmentWithoutSoundDriver() {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

// The game measured: this build's, or another build's named by QUILLO_BENCH_BUILD (a build
// folder), to compare two builds in the same minutes.
std::string Program() {
    const char* other = std::getenv("QUILLO_BENCH_BUILD");
    return std::string(other && *other ? other : QUILLO_BINARY_DIR) + "/quillo";
}

Run RunGame(const std::string& scene, const std::string& dataDir) {
    const std::string program = Program();
    std::vector<std::string> args = {program,   "--headless", "--frames",  "1",
                                     "--scene", scene,        "--timings", "--data-dir",
                                     dataDir,   "--now",      "1766491200"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> env = EnvironmentWithoutSoundDriver();
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return {};
    const Clock::time_point gone = Clock::now();
    long long firstFrame = 0, quit = 0, game = 0, services = 0, built = 0;
    std::size_t at = printed.find("timings: ");
    if (at == std::string::npos) return {};
    const int read =
        std::sscanf(printed.c_str() + at,
                    "timings: first-frame %lld quit %lld run %lld services %lld scene %lld",
                    &firstFrame, &quit, &game, &services, &built);
    if (read < 2) return {};
    auto since = [](Clock::time_point t) {
        return double(
            std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    Run run;
    run.startToFirstFrameMs = (double(firstFrame) - since(started)) / 1e6;
    run.quitToGoneMs = (since(gone) - double(quit)) / 1e6;
    if (read == 5) {  // a game that prints the parts too
        run.toGameMs = (double(game) - since(started)) / 1e6;
        run.servicesMs = double(services - game) / 1e6;
        run.sceneMs = double(built - services) / 1e6;
        run.firstFrameMs = double(firstFrame - built) / 1e6;
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration is one start of the game; its time is the start-up. The counters are the
// medians of the start-up and of the exit over the iterations.
void BM_StartAndExit(benchmark::State& state, const std::string& scene) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quillo-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (!RunGame(scene, dir.string()).ok) {  // makes the saves; warms the disk cache
        state.SkipWithError("quillo did not run (build it, and quillo-bench, with the bench)");
        return;
    }
    std::vector<double> startUps, exits, toGame, services, builds, firstFrame;
    for (auto _ : state) {
        Run run = RunGame(scene, dir.string());
        if (!run.ok) {
            state.SkipWithError("quillo failed");
            break;
        }
        state.SetIterationTime(run.startToFirstFrameMs / 1000);
        startUps.push_back(run.startToFirstFrameMs);
        exits.push_back(run.quitToGoneMs);
        toGame.push_back(run.toGameMs);
        services.push_back(run.servicesMs);
        builds.push_back(run.sceneMs);
        firstFrame.push_back(run.firstFrameMs);
    }
    // The same start without the pictures kept from the last run: as after an update of the
    // art or on a new screen size, everything the first frame shows is rasterised.
    std::vector<double> uncached;
    for (int i = 0; i < 5 && !state.error_occurred(); ++i) {
        std::filesystem::remove_all(dir / ".cache");
        Run run = RunGame(scene, dir.string());
        if (run.ok) uncached.push_back(run.startToFirstFrameMs);
    }
    state.counters["start_ms"] = Median(startUps);
    state.counters["start_uncached_ms"] = Median(uncached);
    state.counters["exit_ms"] = Median(exits);
    state.counters["to_game_ms"] = Median(toGame);
    state.counters["services_ms"] = Median(services);
    state.counters["scene_ms"] = Median(builds);
    state.counters["first_frame_ms"] = Median(firstFrame);
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_StartAndExit, BaseScene, std::string("BaseScene"))
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace
