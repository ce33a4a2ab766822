/*
 * Turns script steps into SDL mouse, text and key events, one frame at a time. OnFrame takes the
 * current step, FramesOf tells how many frames it lasts, and Run does this frame's share of it.
 * m_index and m_tick hold the place in the script, while m_pointer and m_pressed hold the
 * simulated mouse from which later events are built. A failed step moves m_index to the end, so
 * finished() turns true and later frames do nothing.
 */
#include "engine/InputScriptPlayer.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ObjectLocator.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {
// Events without a window: Input takes their coordinates as output pixels.
void Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    // Only a negative result is an error; SDL returns 0 for an event that a filter dropped, and
    // that goes unreported.
    if (SDL_PushEvent(&event) < 0)
        Log::Error(std::string("Input script: an event could not be queued: ") + SDL_GetError());
}
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : InputScriptPlayer(std::move(script), {Application::RequestScreenshot, Application::Quit,
                                            [] { Application::Stop(kFailedStepExitCode); }}) {}

// An action may be left empty: Run and Fail test each one before calling it.
InputScriptPlayer::InputScriptPlayer(InputScript script, Actions actions)
    : m_script(std::move(script)), m_actions(std::move(actions)) {}

int InputScriptPlayer::currentLine() const {
    return finished() ? 0 : m_script.steps()[m_index].line;
}

long InputScriptPlayer::FramesOf(const InputScript::Step& step) {
    switch (step.command) {
        case InputScript::Command::Wait:
        case InputScript::Command::Move:
        case InputScript::Command::MoveTo:
            return step.frames;
        case InputScript::Command::Tap:
        case InputScript::Command::TapOn:
            // The press and the release fall in separate frames, so the game sees the button held
            // for a frame.
            return 2;
        case InputScript::Command::Press:
        case InputScript::Command::PressOn:
        case InputScript::Command::Release:
        case InputScript::Command::Back:
        case InputScript::Command::Type:
            return 1;
        case InputScript::Command::Screenshot:
        case InputScript::Command::Dump:
        case InputScript::Command::Quit:
            return 0;
    }
    return 0;
}

// Steps of no frames (and `wait 0`) run together with what follows them; a step of frames ends
// this frame's part of the script.
void InputScriptPlayer::OnFrame() {
    while (!finished()) {
        const InputScript::Step& step = m_script.steps()[m_index];
        long frames = FramesOf(step);
        Run(step, m_tick);
        // Fail has already set m_index and m_tick, so the counting below must not touch them.
        if (!m_failure.empty()) return;
        // For `wait 3`, m_tick reaches 1, 2 and 3 on successive frames, and the third moves on to
        // the next step.
        bool stepDone = frames == 0 || ++m_tick >= frames;
        if (stepDone) {
            ++m_index;
            m_tick = 0;
        }
        // With a dump, a tap and a quit, the first frame dumps and presses, the second releases
        // and the third quits.
        if (frames > 0) return;
    }
}

void InputScriptPlayer::Run(const InputScript::Step& step, long tick) {
    // Set on the first tick only: Aim may then replace it with an object's place, which must last
    // through the later ticks.
    if (tick == 0) m_target = {float(step.x), float(step.y)};
    switch (step.command) {
        case InputScript::Command::Wait:
            break;
        case InputScript::Command::TapOn:
            if (tick == 0 && !Aim(step)) return;
            [[fallthrough]];
        case InputScript::Command::Tap:
            if (tick == 0) MoveTo(m_target);
            // Tick 0 presses and tick 1 releases, both at the place found on tick 0.
            Button(tick == 0);
            break;
        case InputScript::Command::PressOn:
            if (!Aim(step)) return;
            [[fallthrough]];
        case InputScript::Command::Press:
            MoveTo(m_target);
            Button(true);
            break;
        case InputScript::Command::MoveTo:
            // The object is looked up once, so a move keeps its first destination even if the
            // object moves meanwhile.
            if (tick == 0 && !Aim(step)) return;
            [[fallthrough]];
        case InputScript::Command::Move:
            MoveStep(tick, step.frames);
            break;
        case InputScript::Command::Release:
            Button(false);
            break;
        case InputScript::Command::Back:
            BackKey();
            break;
        case InputScript::Command::Type:
            Type(step.text);
            break;
        case InputScript::Command::Screenshot:
            if (m_actions.screenshot) m_actions.screenshot(step.path);
            break;
        case InputScript::Command::Dump:
            Dump(step);
            break;
        case InputScript::Command::Quit:
            if (m_actions.quit) m_actions.quit();
            break;
    }
}

void InputScriptPlayer::MoveStep(long tick, long frames) {
    // Kept apart because MoveTo changes m_pointer on every tick, while the interpolation needs a
    // fixed start.
    if (tick == 0) m_moveFrom = m_pointer;
    // Counting from tick + 1 makes the first frame move already and the last reach 1: from x 0 to
    // 10 in 4 frames gives 3, 5, 8 and 10.
    float t = float(tick + 1) / float(frames);
    Vector2 p = Vector2::Lerp(m_moveFrom, m_target, t);
    MoveTo(tick + 1 == frames ? m_target : Vector2{std::round(p.x), std::round(p.y)});
}

// The centre of the part of the object that is on the screen, in whole pixels, as a finger
// would land on it.
bool InputScriptPlayer::Aim(const InputScript::Step& step) {
    Scene* scene = SceneManager::Current();
    // The entry lives in the locator: keep the locator while the entry is read.
    std::optional<ObjectLocator> locator;
    if (scene) locator.emplace(*scene);
    const ObjectLocator::Entry* found = locator ? locator->Find(step.target) : nullptr;
    if (!found) {
        Fail(step, "no active object " + step.target);
        return false;
    }
    Vector2 centre = found->visible.center();
    // Rounding down gives the pixel that contains the centre: 10.5 becomes 10.
    m_target = {std::floor(centre.x), std::floor(centre.y)};
    return true;
}

void InputScriptPlayer::Dump(const InputScript::Step& step) {
    Scene* scene = SceneManager::Current();
    std::ofstream out(step.path, std::ios::binary | std::ios::trunc);
    // Without a current scene the dump is an empty list, not a failure.
    if (out) out << (scene ? ObjectLocator(*scene).DumpJson() : std::string("[]\n"));
    // Tested after the write, so it catches a file that did not open as well as a write error the
    // stream has noticed.
    if (!out) Fail(step, "cannot write the dump " + step.path);
}

// A failed step ends the script where it is: what follows it would aim at the wrong things.
void InputScriptPlayer::Fail(const InputScript::Step& step, const std::string& reason) {
    m_failure = m_script.name() + ":" + std::to_string(step.line) + ": " + reason;
    m_index = m_script.steps().size();
    m_tick = 0;
    // Called last, so that the action already finds failure() filled and finished() true.
    if (m_actions.stop) m_actions.stop();
}

void InputScriptPlayer::MoveTo(Vector2 pixel) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    // A move while the button is down reports it as held, which makes the move a drag.
    e.motion.state = m_pressed ? SDL_BUTTON_LMASK : 0;
    e.motion.x = Sint32(pixel.x);
    e.motion.y = Sint32(pixel.y);
    e.motion.xrel = Sint32(pixel.x - m_pointer.x);
    e.motion.yrel = Sint32(pixel.y - m_pointer.y);
    // Must follow the xrel and yrel lines, which measure from the old position.
    m_pointer = pixel;
    Push(e);
}

// Acts wherever the last MoveTo left the pointer, so a press at a new place needs that call first.
void InputScriptPlayer::Button(bool down) {
    SDL_Event e{};
    e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = Sint32(m_pointer.x);
    e.button.y = Sint32(m_pointer.y);
    m_pressed = down;
    Push(e);
}

void InputScriptPlayer::Type(const std::string& text) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text.c_str(), sizeof(e.text.text));
    Push(e);
}

void InputScriptPlayer::BackKey() {
    // Both events are queued in the same frame, key down first.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        SDL_Event e{};
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        Push(e);
    }
}

}  // namespace engine
