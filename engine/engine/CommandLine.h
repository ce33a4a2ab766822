#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The options of the `quillo` program.
struct CommandLine {
    std::string dataDir;        // the game's files go below it; empty: the per-user directory
    std::string assetsDir;      // empty: the assets the build was made with
    std::string scene;          // empty: the game's default scene
    bool headless = false;      // no window: off-screen drawing, fixed 1/60 s frames
    long frames = -1;           // quit after this many frames, as on a normal quit; -1: never
    std::string screenshot;     // PNG of the last frame
    std::string script;         // timed input steps
    std::optional<double> now;  // unix time at which the wall clock starts
    double clockRate = 1;       // wall-clock seconds per second of frames
    std::optional<std::uint32_t> seed;
    bool debug = false;    // development overlay
    bool verbose = false;  // every log line on the terminal, not only warnings and errors
    bool help = false;     // print the usage and stop
    bool version = false;  // print the version and stop
    int width = 540;       // window or off-screen size in pixels
    int height = 960;
    int fps = 60;             // a window's frames a second (headless frames are 1/60 s, unpaced)
    bool timings = false;     // print the steady clock's time of the first frame and of the quit
    bool fullRedraw = false;  // draw every frame whole, not only what changed since the last

    // Parses argv; on a bad option returns nothing and puts the reason into `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
};

}  // namespace engine
