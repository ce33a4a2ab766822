#include "engine/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Compositor.h"
#include "engine/FrameClear.h"
#include "engine/FrameDamage.h"
#include "engine/FrameLimiter.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/RasterCache.h"
#include "engine/SceneManager.h"
#include "engine/SystemMessages.h"
#include "engine/TextureCache.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
// A window in the background is still seen, but its player is elsewhere: fewer frames. A hidden
// one (minimised, or the phone's app in the background) draws nothing and only keeps the game's
// clock going at a few frames a second.
constexpr double kPausedRate = 20;
constexpr double kHiddenRate = 4;
constexpr int kNoDisplayExitCode = 1;

// The wall clock of a run: starts at --now and runs at --clock-rate. Headless runs move it by
// exactly one frame per frame, so they repeat.
class RunClock final : public Clock {
public:
    RunClock(double start, double rate) : m_start(start), m_rate(rate) {}
    double Now() const override { return m_start + m_elapsed * m_rate; }
    void Advance(double seconds) { m_elapsed += seconds; }

private:
    double m_start, m_rate, m_elapsed = 0;
};

struct LoopState {
    bool running = true;
    std::optional<int> stopCode;  // the run was stopped at once with this exit code
    bool paused = false;
    bool hidden = false;  // nothing of the window is seen: no drawing
    // The screen needs the whole frame at the next present: the window was shown, uncovered or
    // resized, or frames went undrawn.
    bool showWhole = true;
    bool fullRedraw = false;
    software::FrameDamage damage;  // what of a frame in memory changed since the last
    std::vector<SDL_Rect> presented;
    std::vector<std::string> screenshots;
    Application::FrameHook hook;
    Application::StartCheck startCheck;
    bool headless = false;
    bool debug = false;
    std::shared_ptr<RunClock> clock;
};
LoopState& L() {
    static LoopState state;
    return state;
}

void SetPaused(bool paused) {
    if (L().paused == paused) return;
    L().paused = paused;
    Audio::PauseAll(paused);  // a game in the background makes no sound
    SceneManager::SendApplicationPause(paused);
}

void HandleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            L().showWhole = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            L().hidden = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            L().hidden = false;
            L().showWhole = true;
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            L().hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            L().hidden = false;
            L().showWhole = true;
            break;
        default:
            break;
    }
}

void PollEvents() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                L().running = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                L().hidden = true;
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                L().hidden = false;
                L().showWhole = true;
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            default:
                break;
        }
        Input::HandleEvent(e);
    }
}

bool SavePng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Log::Error("Screenshot failed: " + path + ": " + SDL_GetError());
    return ok;
}

struct Target {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Target() {
        software::AttachFrame(renderer, nullptr);
        TextureCache::ForgetRenderer(renderer);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

// Mesa's llvmpipe and its kin run OpenGL on the processor, with a thread per core: on a machine
// without a graphics card (a server, Xvfb) they cost the window twice what SDL's own software
// renderer does for the same frames.
bool DrawsOpenGlOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        !std::string_view(info.name).starts_with("opengl"))
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(software) != std::string_view::npos) return true;
    return false;
}

// The window's renderer: the graphics card's with vsync where there is one, else SDL's software
// renderer writing straight into the window (the game's frame limiter paces it). SDL_RENDER_DRIVER
// still chooses when it is set.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && ((asked && *asked) || !DrawsOpenGlOnTheProcessor(renderer))) return renderer;
    if (renderer) {
        Log::Info("OpenGL draws on the processor here: drawing with SDL's software renderer");
        SDL_DestroyRenderer(renderer);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool CreateTarget(const CommandLine& o, const GameInfo& game, Target& t) {
    if (o.headless) {
        t.surface =
            SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_RGBA32);
        t.renderer = t.surface ? SDL_CreateSoftwareRenderer(t.surface) : nullptr;
    } else {
        t.window =
            SDL_CreateWindow(game.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (t.window) t.renderer = CreateWindowRenderer(t.window);
    }
    if (!t.renderer) {
        Log::Error(std::string("Cannot create the drawing target: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// Information lines go to the log file in the data directory; the terminal shows warnings and
// errors, or everything with --verbose.
void StartLog(const CommandLine& o, const GameInfo& game) {
    Log::SetTerminalLevel(o.verbose ? Log::Level::Info : Log::Level::Warning);
    if (!game.logName.empty())
        Log::OpenFile(Paths::PersistentDataPath() + "/" + game.logName + ".log");
    SystemMessages::RouteIntoLog();
}

void InitServices(const CommandLine& o, const GameInfo& game) {
    if (!o.dataDir.empty()) {
        Paths::SetPersistentDataPath(o.dataDir);
    } else if (char* pref = SDL_GetPrefPath(game.organisation.c_str(), game.dataFolder.c_str())) {
        std::string path = pref;
        SDL_free(pref);
        if (!path.empty() && path.back() == '/') path.pop_back();
        Paths::SetPersistentDataPath(path);
    }
    StartLog(o, game);
    // The pictures of the first frame, kept from the last run: a start reads them instead of
    // rasterising them again.
    RasterCache::SetFolder(Paths::PersistentDataPath() + "/.cache/pictures");
    if (!o.assetsDir.empty()) Paths::SetAssetsPath(o.assetsDir);
    double start = o.now ? *o.now : SystemClock().Now();
    L().clock = std::make_shared<RunClock>(start, o.clockRate);
    Clock::Set(L().clock);
    if (o.seed) Random::InitState(*o.seed);
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
    Audio::SetWanted(!o.headless || SDL_getenv("SDL_AUDIODRIVER"));
    if (Audio::isWanted())
        Audio::Init();
    else
        Log::Info("No sound in a headless run (SDL_AUDIODRIVER names a driver to record it)");
}

// Returns the exit code of a run without a display.
int ReportNoDisplay() {
    std::fprintf(stderr,
                 "No display was found to open a window on.\n"
                 "Run with --headless to play without a window, for example:\n"
                 "  --headless --frames 600 --screenshot shot.png\n");
    return kNoDisplayExitCode;
}

// Without a display SDL falls back to drawing nowhere, and the game would run unseen as if it
// hung. Only a driver asked for by name (SDL_VIDEODRIVER) may draw off-screen. Checked before SDL
// starts as well, so that its tries at each kind of display print nothing.
bool DisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    return SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

bool DisplayFound() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

double SecondsNow() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// The rate a window's frames come at now: the asked one, fewer in the background.
double WindowRate(int fps) {
    if (L().hidden) return kHiddenRate;
    return L().paused ? std::min(double(fps), kPausedRate) : double(fps);
}

// Sleeps until the next frame is due; a hidden window wakes at once when an event (its
// restoring) arrives. With vsync the present has waited already, and the limiter finds little
// or nothing left to wait.
void WaitForNextFrame(FrameLimiter& limiter, int fps) {
    double rate = WindowRate(fps);
    if (limiter.rate() != rate) limiter.SetRate(rate);
    double seconds = limiter.SleepBeforeNextFrame(SecondsNow());
    if (seconds <= 0) return;
    if (L().hidden)
        SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000)));
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool SceneClearsItsFrame() {
    Scene* scene = SceneManager::Current();
    return scene && Camera::ForScene(*scene);
}

// Draws the scene, whole: a scene with a camera clears the whole frame to the camera's
// background before anything is drawn (clearing it black first as well cost a window half a
// millisecond a frame).
void DrawScene(SDL_Renderer* renderer, SDL_Surface* pixels, Graphics& g) {
    if (!SceneClearsItsFrame()) ClearFrame(renderer, pixels, 0, 0, 0);
    SceneManager::Render(g);
}

// A frame in memory is gathered and drawn again only where it changed since the last one;
// false when the frame was drawn whole.
bool DrawChanged(SDL_Renderer* renderer, SDL_Surface* pixels, Graphics& g) {
    if (!pixels || L().fullRedraw) {
        L().damage.Forget();
        DrawScene(renderer, pixels, g);
        return false;
    }
    L().damage.Begin(renderer, pixels);
    DrawScene(renderer, pixels, g);
    if (L().damage.Finish()) return !L().damage.drewWhole();
    DrawScene(renderer, pixels, g);  // something went past the list: drawn again, whole
    return false;
}

// Puts the frame on the screen: only the rectangles drawn again, when a window shows SDL's
// software frame and has the rest of it already; nothing when nothing changed.
void Present(SDL_Renderer* renderer, SDL_Window* window, bool onlyChanged) {
    if (!onlyChanged || !window || L().showWhole) {
        SDL_RenderPresent(renderer);
        L().showWhole = false;
        return;
    }
    const std::vector<software::PixelBox>& boxes = L().damage.drawn();
    if (boxes.empty()) return;
    std::vector<SDL_Rect>& rects = L().presented;
    rects.clear();
    for (const software::PixelBox& b : boxes)
        rects.push_back({b.left, b.top, b.right - b.left, b.bottom - b.top});
    SDL_RenderFlush(renderer);
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) != 0)
        SDL_RenderPresent(renderer);
}

void DrawFrame(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* pixels, bool present) {
    software::AttachFrame(renderer, pixels);  // pictures are drawn into them by hand
    Graphics g{renderer, 0, 0, pixels};
    SDL_GetRendererOutputSize(renderer, &g.width, &g.height);
    Input::SetScreenSize(g.width, g.height);
    const bool onlyChanged = DrawChanged(renderer, pixels, g);
    for (const std::string& path : L().screenshots)
        SavePng(renderer, path);
    L().screenshots.clear();
    if (present) Present(renderer, window, onlyChanged && pixels == SDL_GetWindowSurface(window));
}

}  // namespace

void Application::Quit() {
    L().running = false;
}
void Application::Stop(int exitCode) {
    L().running = false;
    L().stopCode = exitCode;
}
bool Application::isHeadless() {
    return L().headless;
}
bool Application::isDebug() {
    return L().debug;
}
void Application::RequestScreenshot(std::string path) {
    L().screenshots.push_back(std::move(path));
}
void Application::SetFrameHook(FrameHook hook) {
    L().hook = std::move(hook);
}
void Application::SetStartCheck(StartCheck check) {
    L().startCheck = std::move(check);
}

namespace {

// The moments a benchmark asks for (--timings), on the steady clock that it reads too: when the
// game's own code began (the libraries loaded), when SDL and the services were up, when the
// first scene was built, when its first frame was drawn, and the quit.
struct Timings {
    std::chrono::steady_clock::time_point run, services, scene, firstFrame, quit;
};

// Runs the frames until the game quits or the frame count is reached. Headless frames are 1/60 s
// of game time each and follow each other at once; a window's come at their real pace, paced.
// The picture a frame is drawn into when it is in memory, for the passes that work on its pixels
// by hand (light, night filter): the off-screen one, or the window's own where SDL's software
// renderer draws the window. Asked anew each frame: resizing the window replaces it.
SDL_Surface* FramePixels(const Target& target) {
    if (target.surface || !target.window) return target.surface;
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(target.renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return software ? SDL_GetWindowSurface(target.window) : nullptr;
}

void RunFrames(const CommandLine& o, const Target& target, Timings& timings) {
    FrameLimiter limiter(o.fps);
    Uint64 last = SDL_GetPerformanceCounter();
    for (long frame = 0; L().running && (o.frames < 0 || frame < o.frames); ++frame) {
        PollEvents();
        if (L().hook) L().hook(frame);
        if (L().stopCode) break;
        Uint64 nowTicks = SDL_GetPerformanceCounter();
        float dt = o.headless
                       ? kHeadlessFrame
                       : float(double(nowTicks - last) / double(SDL_GetPerformanceFrequency()));
        last = nowTicks;
        L().clock->Advance(dt);
        SceneManager::Tick(dt);
        bool lastFrame = !L().running || (o.frames >= 0 && frame + 1 >= o.frames);
        if (lastFrame && !o.screenshot.empty()) Application::RequestScreenshot(o.screenshot);
        // Nothing of a hidden window is seen: its frames draw nothing, unless a picture is asked.
        if (o.headless || !L().hidden || !L().screenshots.empty())
            DrawFrame(target.renderer, target.window, FramePixels(target), !o.headless);
        else
            L().showWhole = true;
        if (frame == 0) timings.firstFrame = std::chrono::steady_clock::now();
        if (!o.headless && !lastFrame) WaitForNextFrame(limiter, o.fps);
    }
    timings.quit = std::chrono::steady_clock::now();
}

void PrintTimings(const Timings& timings) {
    auto ns = [](std::chrono::steady_clock::time_point t) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
    };
    std::fprintf(stderr, "timings: first-frame %lld quit %lld run %lld services %lld scene %lld\n",
                 ns(timings.firstFrame), ns(timings.quit), ns(timings.run), ns(timings.services),
                 ns(timings.scene));
}

}  // namespace

int Application::Run(const CommandLine& o, const GameInfo& game) {
    Timings timings;
    timings.run = std::chrono::steady_clock::now();
    L().headless = o.headless;
    L().debug = o.debug;
    L().fullRedraw = o.fullRedraw;
    if (!o.headless && !DisplayNamed()) return ReportNoDisplay();
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (o.headless ? 0 : SDL_INIT_VIDEO);
    if (SDL_Init(systems) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError() +
                   (o.headless ? "" : " (without a display, run with --headless)"));
        return 1;
    }
    if (!o.headless && !DisplayFound()) {
        SDL_Quit();
        return ReportNoDisplay();
    }
    InitServices(o, game);
    timings.services = std::chrono::steady_clock::now();
    int code = 0;
    if (L().startCheck && !L().startCheck()) {
        code = 1;
    } else {
        Target target;
        if (!CreateTarget(o, game, target)) {
            code = 1;
        } else if (!SceneManager::LoadSceneNow(o.scene)) {
            code = 2;
        } else {
            timings.scene = std::chrono::steady_clock::now();
            RunFrames(o, target, timings);
            SceneManager::SendApplicationQuit();
            if (L().stopCode) code = *L().stopCode;
        }
        SceneManager::Shutdown();
    }
    Audio::Shutdown();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    Log::CloseFile();
    if (o.timings) PrintTimings(timings);
    return code;
}

}  // namespace engine
