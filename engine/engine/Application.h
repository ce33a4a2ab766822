#pragma once
#include <functional>
#include <string>

#include "engine/CommandLine.h"
#include "engine/GameInfo.h"

namespace engine {

// The main loop: the window (or the off-screen target), the frame clock, SDL's events turned
// into input, pause and quit notices, drawing and the last frame's screenshot.
class Application {
public:
    // Runs until the window closes or the frame count is reached; returns the exit code.
    static int Run(const CommandLine& options, const GameInfo& game);
    // Ends the loop after this frame, as a normal quit.
    static void Quit();
    // Ends the loop at once, before this frame goes on, with an exit code (a failed script).
    static void Stop(int exitCode);
    static bool isHeadless();
    // The development overlay was asked for (--debug).
    static bool isDebug();
    // Saves the frame about to be shown as a PNG (scripts ask for it); false on failure.
    static void RequestScreenshot(std::string path);
    // Called once per frame before the scene's frame, after the events (scripted input).
    using FrameHook = std::function<void(long frame)>;
    static void SetFrameHook(FrameHook hook);
    // Asked once the data and assets folders are known, before the window and the first
    // scene: false stops the run with exit code 1 (the check has said why).
    using StartCheck = std::function<bool()>;
    static void SetStartCheck(StartCheck check);
};

}  // namespace engine
