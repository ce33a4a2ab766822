#pragma once
// Synthetic SDL events for tests that drive the game's real input path.
#include <SDL.h>

#include <cmath>
#include <string>

namespace test {

// The primary button going down (or up) at a screen pixel.
inline SDL_Event MouseButton(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(std::lround(x));
    e.button.y = int(std::lround(y));
    return e;
}
inline SDL_Event MouseMove(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::lround(x));
    e.motion.y = int(std::lround(y));
    return e;
}
inline SDL_Event TextTyped(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8.c_str(), sizeof(e.text.text));
    return e;
}
inline SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

}  // namespace test
