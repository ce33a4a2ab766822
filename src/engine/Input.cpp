/*
 * Turns SDL events into input state that the game polls during a frame. BeginFrame must run before
 * the frame's events are handed to HandleEvent, because it wipes the one-frame signals: button
 * edges, keys, typed text and finished touches. Held buttons, the mouse position and live touches
 * carry over from frame to frame. All of it sits in one shared state behind S(), which the getters
 * read without changing it.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {
struct State {
    bool held[3] = {};
    // `down` and `up` mark a change within the current frame, while `held` lasts until the
    // release.
    bool down[3] = {};
    bool up[3] = {};
    Vector2 mouse;
    std::vector<Input::Touch> touches;
    bool back = false;
    bool backspace = false;
    bool enter = false;
    std::string text;
    int width = 1, height = 1;
    Input::OverUIQuery overUI;
};
State& S() {
    static State state;
    return state;
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons have no slot in the three-element arrays; HandleEvent drops them on
            // this value.
            return -1;
    }
}

void HandleFinger(const SDL_TouchFingerEvent& f) {
    auto& touches = S().touches;
    // SDL gives finger positions as fractions of the window, so 0.5 on a width of 1080 becomes
    // 540. The size from SetScreenSize must therefore be current.
    Vector2 p{f.x * float(S().width), f.y * float(S().height)};
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Input::Touch& t) { return t.fingerId == long(f.fingerId); });
    if (f.type == SDL_FINGERDOWN) {
        touches.push_back({long(f.fingerId), p, Input::TouchPhase::Began});
    } else if (it != touches.end()) {
        it->position = p;
        it->phase = f.type == SDL_FINGERUP ? Input::TouchPhase::Ended : Input::TouchPhase::Moved;
    }
}
}  // namespace

void Input::BeginFrame() {
    State& s = S();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.back = s.backspace = s.enter = false;
    s.text.clear();
    // A lifted finger stays in the list through the frame of its release, so the game can see the
    // Ended phase, and goes at the start of the next.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // A finger that sends no event this frame keeps this phase; a motion or release overwrites it
    // in HandleFinger.
    for (Touch& t : s.touches)
        t.phase = TouchPhase::Stationary;
}

void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int i = ButtonIndex(e.button.button);
            if (i < 0) break;
            bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            s.mouse = {float(e.button.x), float(e.button.y)};
            // Edges are set only on a real change of `held`. A press and release within one frame
            // leave both `down` and `up` true and `held` false, so a quick click isn't lost.
            if (pressed && !s.held[i]) s.down[i] = true;
            if (!pressed && s.held[i]) s.up[i] = true;
            s.held[i] = pressed;
            break;
        }
        case SDL_MOUSEMOTION:
            s.mouse = {float(e.motion.x), float(e.motion.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(e.tfinger);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is skipped, so holding a key signals it once, in the frame it went down.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) s.back = true;
            if (e.key.keysym.sym == SDLK_BACKSPACE) s.backspace = true;
            if (e.key.keysym.sym == SDLK_RETURN) s.enter = true;
            break;
        case SDL_TEXTINPUT:
            // Several text events may arrive in one frame, so their UTF-8 pieces are joined.
            s.text += e.text.text;
            break;
        default:
            break;
    }
}

void Input::SetScreenSize(int width, int height) {
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
}

void Input::Reset() {
    // The interface query and the screen size describe the running program rather than the
    // player's input, so they outlive the reset; everything else returns to its defaults.
    OverUIQuery query = std::move(S().overUI);
    int w = S().width, h = S().height;
    S() = State{};
    S().overUI = std::move(query);
    S().width = w;
    S().height = h;
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().up[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
int Input::touchCount() {
    return int(S().touches.size());
}
Input::Touch Input::GetTouch(int i) {
    // at() throws std::out_of_range for a bad index, so callers check touchCount() first.
    return S().touches.at(std::size_t(i));
}
bool Input::GetBackKeyDown() {
    return S().back;
}
bool Input::GetBackspaceDown() {
    return S().backspace;
}
bool Input::GetReturnDown() {
    return S().enter;
}
const std::string& Input::textInput() {
    return S().text;
}

bool Input::IsPointerOverUI(Vector2 p) {
    // Until a query is set, no point counts as being over the interface.
    return S().overUI && S().overUI(p);
}
void Input::SetOverUIQuery(OverUIQuery query) {
    S().overUI = std::move(query);
}

}  // namespace engine
