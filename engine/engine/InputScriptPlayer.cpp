#include "engine/InputScriptPlayer.h"

#include <SDL.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Events without a window: Input takes their coordinates as output pixels.
void Push(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) < 0)
        Log::Error(std::string("Input script: an event could not be queued: ") + SDL_GetError());
}
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script)
    : InputScriptPlayer(std::move(script), {Application::RequestScreenshot, Application::Quit}) {}

InputScriptPlayer::InputScriptPlayer(InputScript script, Actions actions)
    : m_script(std::move(script)), m_actions(std::move(actions)) {}

int InputScriptPlayer::currentLine() const {
    return finished() ? 0 : m_script.steps()[m_index].line;
}

long InputScriptPlayer::FramesOf(const InputScript::Step& step) {
    switch (step.command) {
        case InputScript::Command::Wait:
        case InputScript::Command::Move:
            return step.frames;
        case InputScript::Command::Tap:
            return 2;
        case InputScript::Command::Press:
        case InputScript::Command::Release:
        case InputScript::Command::Back:
        case InputScript::Command::Type:
            return 1;
        case InputScript::Command::Screenshot:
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
        bool stepDone = frames == 0 || ++m_tick >= frames;
        if (stepDone) {
            ++m_index;
            m_tick = 0;
        }
        if (frames > 0) return;
    }
}

void InputScriptPlayer::Run(const InputScript::Step& step, long tick) {
    Vector2 target{float(step.x), float(step.y)};
    switch (step.command) {
        case InputScript::Command::Wait:
            break;
        case InputScript::Command::Tap:
            if (tick == 0) MoveTo(target);
            Button(tick == 0);
            break;
        case InputScript::Command::Press:
            MoveTo(target);
            Button(true);
            break;
        case InputScript::Command::Move: {
            if (tick == 0) m_moveFrom = m_pointer;
            float t = float(tick + 1) / float(step.frames);
            Vector2 p = Vector2::Lerp(m_moveFrom, target, t);
            MoveTo(tick + 1 == step.frames ? target : Vector2{std::round(p.x), std::round(p.y)});
            break;
        }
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
        case InputScript::Command::Quit:
            if (m_actions.quit) m_actions.quit();
            break;
    }
}

void InputScriptPlayer::MoveTo(Vector2 pixel) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.state = m_pressed ? SDL_BUTTON_LMASK : 0;
    e.motion.x = Sint32(pixel.x);
    e.motion.y = Sint32(pixel.y);
    e.motion.xrel = Sint32(pixel.x - m_pointer.x);
    e.motion.yrel = Sint32(pixel.y - m_pointer.y);
    m_pointer = pixel;
    Push(e);
}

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
