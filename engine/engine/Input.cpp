/*
 * Turns SDL events into per-frame state that the game polls. All of it lives in one State behind
 * S(). Event handlers set flags and touch phases during a frame and the next BeginFrame clears or
 * advances them, so BeginFrame has to run before the frame's events are handed over. Mouse buttons
 * and the pointer finger meet in Press and Release, which work the same Button records. When a
 * press and its release arrive in one frame, the release is put off by a flag that BeginFrame
 * resolves.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

namespace engine {

namespace {
constexpr int kButtons = 3;

// `held` lasts as long as the press, while `down` and `up` last one frame. All three are true at
// once when a button held from before is released and pressed again within a frame.
struct Button {
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseNext = false;  // released in the frame it went down: let go in the next
};

struct Finger {
    Input::Touch touch;
    bool endNext = false;  // lifted in the frame it went down: ends in the next
};

struct State {
    Button buttons[kButtons];
    Vector2 mouse;
    std::vector<Finger> fingers;
    std::optional<long> pointerFinger;  // the finger that works the primary button
    bool back = false;
    bool backspace = false;
    bool enter = false;
    std::string text;
    int width = 1, height = 1;
    bool sized = false;
    Input::OverUIQuery overUI;
};
State& S() {
    static State state;
    return state;
}

// SDL counts middle as 2 and right as 3, the game right as 1 and middle as 2; -1 marks a button
// that is ignored.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void Press(Button& b) {
    if (b.releaseNext) {
        b.releaseNext = false;  // down, up and down again within one frame: still held
        return;
    }
    // A second press without a release, say from the mouse while a finger holds the button, must
    // not report another `down`.
    if (b.held) return;
    b.held = b.down = true;
}

void Release(Button& b) {
    if (!b.held) return;
    // Letting go here would clear `held` before the game could poll it, so BeginFrame does it and
    // sets `up`.
    if (b.down) {
        b.releaseNext = true;
        return;
    }
    b.held = false;
    b.up = true;
}

// Mouse events come in window points; the game works in output pixels.
Vector2 ToPixels(Uint32 windowId, Sint32 x, Sint32 y) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // Without a known output or window size the point is taken as it is. Otherwise a window 400
    // points wide with an 800-pixel output turns x 100 into 200.
    if (!S().sized || w <= 0 || h <= 0) return {float(x), float(y)};
    return {float(x) * float(S().width) / float(w), float(y) * float(S().height) / float(h)};
}

void HandleMouseButton(const SDL_MouseButtonEvent& e) {
    int i = ButtonIndex(e.button);
    // Mouse events SDL makes from touches are dropped because FingerDown already presses the
    // button for the pointer finger.
    if (i < 0 || e.which == SDL_TOUCH_MOUSEID) return;
    S().mouse = ToPixels(e.windowID, e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN)
        Press(S().buttons[i]);
    else
        Release(S().buttons[i]);
}

void FingerDown(long id, Vector2 p) {
    State& s = S();
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(),
                           [id](const Finger& f) { return f.touch.fingerId == id; });
    Finger fresh{{id, p, Input::TouchPhase::Began}, false};
    if (it != s.fingers.end())
        *it = fresh;  // its lift was never seen
    else
        s.fingers.push_back(fresh);
    // Fingers already down do not inherit the pointer when it lifts; the next one to land takes
    // it.
    if (!s.pointerFinger) {
        s.pointerFinger = id;
        s.mouse = p;
        Press(s.buttons[0]);
    }
}

void FingerMotion(Finger& f, Vector2 p) {
    if (f.endNext || f.touch.phase == Input::TouchPhase::Ended ||
        f.touch.phase == Input::TouchPhase::Canceled)
        return;
    f.touch.position = p;
    // A finger that moves in the frame it landed stays Began, or the game would miss the start of
    // the touch.
    if (f.touch.phase != Input::TouchPhase::Began) f.touch.phase = Input::TouchPhase::Moved;
    if (S().pointerFinger == f.touch.fingerId) S().mouse = p;
}

void FingerUp(Finger& f, Vector2 p) {
    f.touch.position = p;
    if (f.touch.phase == Input::TouchPhase::Began)
        f.endNext = true;
    else
        f.touch.phase = Input::TouchPhase::Ended;
    if (S().pointerFinger == f.touch.fingerId) {
        S().mouse = p;
        Release(S().buttons[0]);
        S().pointerFinger.reset();
    }
}

void HandleFinger(const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    // At an output width of 1080, x 0.5 becomes 540. Until SetScreenSize runs, both sizes are 1
    // and positions stay in SDL's 0..1.
    Vector2 p{e.x * float(S().width), e.y * float(S().height)};
    long id = long(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        FingerDown(id, p);
        return;
    }
    auto& fingers = S().fingers;
    auto it = std::find_if(fingers.begin(), fingers.end(),
                           [id](const Finger& f) { return f.touch.fingerId == id; });
    // A finger without a record, for instance one still down after Reset, is ignored until it
    // lands again.
    if (it == fingers.end()) return;
    if (e.type == SDL_FINGERUP)
        FingerUp(*it, p);
    else
        FingerMotion(*it, p);
}

// A phone going to the background never reports the fingers that were down.
void CancelAll() {
    State& s = S();
    for (Finger& f : s.fingers) {
        // A touch that has already ended keeps that phase; one whose lift was put off is canceled
        // instead.
        if (f.touch.phase != Input::TouchPhase::Ended) f.touch.phase = Input::TouchPhase::Canceled;
        f.endNext = false;
    }
    s.pointerFinger.reset();
    // Going through Release lets the game see `up`: in this frame, or in the next for a button
    // that went down in this one.
    for (Button& b : s.buttons)
        Release(b);
}

void HandleKey(const SDL_KeyboardEvent& e) {
    // Repeats are skipped, or a key kept down would count as newly pressed again and again.
    if (e.repeat) return;
    SDL_Keycode key = e.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) S().back = true;
    if (key == SDLK_BACKSPACE) S().backspace = true;
    if (key == SDLK_RETURN) S().enter = true;
}
}  // namespace

void Input::BeginFrame() {
    State& s = S();
    for (Button& b : s.buttons) {
        b.down = b.up = false;
        if (b.releaseNext) {
            b.releaseNext = b.held = false;
            b.up = true;
        }
    }
    s.back = s.backspace = s.enter = false;
    s.text.clear();
    // Finished touches go before the phases advance; in the other order, a touch set to Ended
    // below would vanish before the game saw it.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : s.fingers) {
        // A tap that lands and lifts within frame 1 is Began in frame 1, Ended in frame 2 and gone
        // in frame 3.
        f.touch.phase = f.endNext ? TouchPhase::Ended : TouchPhase::Stationary;
        f.endNext = false;
    }
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(e.button);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                S().mouse = ToPixels(e.motion.windowID, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(e.tfinger);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
        case SDL_TEXTINPUT:
            // Appended, since several text events can arrive in one frame.
            S().text += e.text.text;
            break;
        default:
            break;
    }
}

void Input::SetScreenSize(int width, int height) {
    // Kept at 1 or more, so a zero size cannot collapse every touch position to 0.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
    S().sized = true;
}

void Input::Reset() {
    State& s = S();
    // The state is replaced as a whole; the query and the output size are carried over because
    // they are set by their own calls, not by events.
    OverUIQuery query = std::move(s.overUI);
    int w = s.width, h = s.height;
    bool sized = s.sized;
    s = State{};
    s.overUI = std::move(query);
    s.width = w;
    s.height = h;
    s.sized = sized;
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kButtons && S().buttons[b].held;
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kButtons && S().buttons[b].down;
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kButtons && S().buttons[b].up;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
int Input::touchCount() {
    return int(S().fingers.size());
}
Input::Touch Input::GetTouch(int i) {
    // An index out of range, negative ones included, makes at() throw; IsTouchOverUI checks the
    // range first.
    return S().fingers.at(std::size_t(i)).touch;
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
    // With no query set, no point counts as over the interface.
    return S().overUI && S().overUI(p);
}
bool Input::IsTouchOverUI(int i) {
    return i >= 0 && i < touchCount() && IsPointerOverUI(GetTouch(i).position);
}
void Input::SetOverUIQuery(OverUIQuery query) {
    S().overUI = std::move(query);
}

}  // namespace engine
