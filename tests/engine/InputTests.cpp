/*
 * Feeds hand-built SDL events into the engine's static Input and checks the buttons, touches, keys
 * and text it reports frame by frame. Small builders fill in the events, and Frame() begins a
 * frame and then delivers them, so the expectations after it see the state of that one frame.
 * Input is shared by the whole process, so the fixture clears it before and after each test. The
 * last test runs without the fixture and uses a real hidden window to check the scaling from
 * points to pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace {

using namespace engine;
using Phase = Input::TouchPhase;

// The defaults describe a real mouse outside any window, whose position is taken as output pixels.
// Pass SDL_TOUCH_MOUSEID as which for the copy SDL makes of a finger, or a window's ID to have the
// position scaled.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0,
                      Uint32 window = 0) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.windowID = window;
    return e;
}
SDL_Event Down(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return MouseButton(SDL_MOUSEBUTTONDOWN, button, x, y);
}
SDL_Event Up(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    return MouseButton(SDL_MOUSEBUTTONUP, button, x, y);
}
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// x and y are 0..1 of the screen, as SDL gives them.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no query set, IsPointerOverUI answers false, so a query left by one test would
        // change the answers in another.
        Input::SetOverUIQuery(nullptr);
        Input::Reset();
        // Finger positions are multiplied by this size: 0.5, 0.25 becomes 270, 240.
        Input::SetScreenSize(540, 960);
    }
    void TearDown() override {
        Input::SetOverUIQuery(nullptr);
        Input::Reset();
    }
    // One frame as the main loop runs it: the frame begins, then its events arrive.
    static void Frame(std::initializer_list<SDL_Event> events = {}) {
        // BeginFrame has to come before the events: it ends the one-frame states of the last frame
        // and brings out a release held back from it. Called afterwards, it would wipe out the
        // presses just delivered.
        Input::BeginFrame();
        for (const SDL_Event& e : events)
            Input::HandleEvent(e);
    }
    // Joins the three button queries into one string, so a single comparison also catches a flag
    // that should not be set. The strings run "down held", "held", "free up" and "free" over a
    // normal press.
    static std::string Button(int b) {
        return std::string(Input::GetMouseButtonDown(b) ? "down " : "") +
               (Input::GetMouseButton(b) ? "held" : "free") +
               (Input::GetMouseButtonUp(b) ? " up" : "");
    }
};

// ---- Mouse buttons ----------------------------------------------------------------------------

using InputPointer = InputTest;

TEST_F(InputPointer, ButtonIsHeldFromTheFrameItGoesDownToTheFrameItComesUp) {
    // The two numberings differ: SDL counts left, middle, right, while Input has the right button
    // at 1 and the middle one at 2.
    const std::vector<std::pair<Uint8, int>> buttons = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (auto [sdl, index] : buttons) {
        Frame({Down(10, 20, sdl)});
        EXPECT_EQ(Button(index), "down held") << index;
        EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
        Frame({Motion(30, 40)});
        EXPECT_EQ(Button(index), "held") << index;
        EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
        Frame({Up(35, 45, sdl)});
        EXPECT_EQ(Button(index), "free up") << index;
        Frame();
        EXPECT_EQ(Button(index), "free") << index;
        for (int other = 0; other < 3; ++other) {
            if (other == index) continue;
            EXPECT_EQ(Button(other), "free") << index << " " << other;
        }
    }
    // An index outside the three buttons answers false.
    EXPECT_FALSE(Input::GetMouseButton(3));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputPointer, ClickWithinOneFrameIsHeldForThatFrameAndReleasedInTheNext) {
    // The release waits for the next frame, so game code that asks once a frame whether the button
    // is held can't miss a quick click.
    Frame({Down(5, 5), Up(5, 5)});
    EXPECT_EQ(Button(0), "down held");
    Frame();
    EXPECT_EQ(Button(0), "free up");
    Frame();
    EXPECT_EQ(Button(0), "free");

    // Down, up and down again in one frame: one press that goes on.
    Frame({Down(5, 5), Up(5, 5), Down(6, 6)});
    EXPECT_EQ(Button(0), "down held");
    Frame();
    EXPECT_EQ(Button(0), "held");
}

// ---- Touches ----------------------------------------------------------------------------------

using InputTouch = InputTest;

TEST_F(InputTouch, TouchBeginsMovesStandsEndsAndIsGone) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 240}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Stationary);
    Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{135, 480}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Stationary);
    // The lift brings its own position, 0.3 * 540 = 162, and the ended touch reports that one, not
    // the 135 of its last move.
    Frame({Finger(SDL_FINGERUP, 7, 0.3f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{162, 480}));
    // An ended touch stays in the list for the frame of its lift and is dropped when the next one
    // begins.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouch, QuickTapBeginsInItsFrameAndEndsInTheNext) {
    // Began wins over the move and the lift that arrive in the same frame. The lift is kept for
    // the next frame, for the touch and for the button it works.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f),
           Finger(SDL_FINGERUP, 1, 0.6f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Began);
    EXPECT_EQ(Button(0), "down held");
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Ended);
    EXPECT_EQ(Button(0), "free up");
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTouch, FirstFingerWorksThePrimaryButtonAndTheMousePosition) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Button(0), "down held");
    EXPECT_EQ(Input::mousePosition(), (Vector2{270, 480}));

    // Only the first finger drives button 0, so the second one gives no new "down", though it is
    // listed as a touch of its own.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.2f, 0.1f)});
    EXPECT_EQ(Button(0), "held");
    EXPECT_EQ(Input::mousePosition(), (Vector2{270, 480})) << "a second finger does not move it";
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, Phase::Began);

    Frame({Finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f)});
    EXPECT_EQ(Input::mousePosition(), (Vector2{405, 480}));

    Frame({Finger(SDL_FINGERUP, 1, 0.75f, 0.5f)});
    EXPECT_EQ(Button(0), "free up");
    // Finger 1 is gone by now and finger 2 moves up to index 0, but it does not inherit the mouse:
    // the button stays free and the position stays where finger 1 left it, at 0.75 * 540 = 405.
    Frame({Finger(SDL_FINGERMOTION, 2, 0.5f, 0.1f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2) << "the remaining finger is now the first touch";
    EXPECT_EQ(Button(0), "free");
    EXPECT_EQ(Input::mousePosition(), (Vector2{405, 480}));
}

TEST_F(InputTouch, SdlCopiesOfFingersAndOfTheMouseAreNotCountedTwice) {
    // SDL follows a finger with a mouse press in window points; the finger alone counts.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 240, SDL_TOUCH_MOUSEID),
           Motion(1, 1, SDL_TOUCH_MOUSEID)});
    // Were the copies counted, the position would be 135, 240 or 1, 1 here.
    EXPECT_EQ(Input::mousePosition(), (Vector2{270, 480}));
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Button(0), "free up");
    // The copied release arrives a frame after the finger's own, and must not show as a second
    // "up".
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 135, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(Button(0), "free");

    // On phones SDL copies a real mouse into touches; the mouse stays a mouse.
    Frame({Down(10, 10), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    // A finger event from SDL_MOUSE_TOUCHID is dropped; otherwise there would be one touch and the
    // position would jump to 270, 480.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Button(0), "down held");
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 10}));
}

TEST_F(InputTouch, GoingToTheBackgroundCancelsTouchesAndLetsGo) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    // Canceled replaces every other phase, also for finger 2, which went down in this very frame,
    // and the button is let go at once.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.2f, 0.5f), Of(SDL_APP_WILLENTERBACKGROUND)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, Phase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, Phase::Canceled);
    EXPECT_EQ(Button(0), "free up");
    // A late lift of a cancelled finger finds no touch to end, and must neither bring one back nor
    // release the button again.
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Button(0), "free");
}

TEST_F(InputTouch, PointerOverUIIsAskedForTheMouseAndForEachTouch) {
    // The order matters: the finger comes after the motion, so the pointer ends at 270, 480 and
    // not at 10, 50.
    Frame({Motion(10, 50), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_FALSE(Input::IsPointerOverUI()) << "no canvas, nothing catches hits";

    Input::SetOverUIQuery([](Vector2 p) { return p.y < 100; });  // a bar along the top
    Frame({Finger(SDL_FINGERDOWN, 2, 0.5f, 0.05f)});
    EXPECT_FALSE(Input::IsPointerOverUI()) << "the first finger works the mouse, at y 480";
    EXPECT_FALSE(Input::IsTouchOverUI(0));
    // Finger 2 is at y = 0.05 * 960 = 48, inside the bar that ends at 100.
    EXPECT_TRUE(Input::IsTouchOverUI(1));
    // Indices past the last touch or below zero answer false without a touch to ask about.
    EXPECT_FALSE(Input::IsTouchOverUI(2));
    EXPECT_FALSE(Input::IsTouchOverUI(-1));
    EXPECT_TRUE(Input::IsPointerOverUI({300, 99}));

    // Both fingers are lifted a frame before the mouse moves, so that the motion alone sets the
    // pointer, to y 50 under the bar.
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 2, 0.5f, 0.05f)});
    Frame({Motion(10, 50)});
    EXPECT_TRUE(Input::IsPointerOverUI());
}

// ---- Keys -------------------------------------------------------------------------------------

using InputKeys = InputTest;

TEST_F(InputKeys, BackKeyIsEscapeOrTheAndroidBackKeyInTheFrameItGoesDown) {
    const std::vector<std::pair<SDL_Keycode, bool>> keys = {
        {SDLK_ESCAPE, true}, {SDLK_AC_BACK, true}, {SDLK_BACKSPACE, false}, {SDLK_a, false}};
    for (auto [key, back] : keys) {
        Frame({Key(key)});
        EXPECT_EQ(Input::GetBackKeyDown(), back) << key;
        Frame();
        EXPECT_FALSE(Input::GetBackKeyDown()) << key;
        // The repeat flag alone tells a held key from a new press, since SDL sends both as
        // SDL_KEYDOWN.
        Frame({Key(key, 1)});
        EXPECT_FALSE(Input::GetBackKeyDown()) << "a held key repeating is no new press";
    }
}

TEST_F(InputKeys, TypedTextAndEditingKeysLastOneFrame) {
    SDL_Event text = Of(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "ż");
    // Text events of one frame are appended in order, and a letter of more than one UTF-8 byte has
    // to come through whole.
    Frame({text, text, Key(SDLK_BACKSPACE), Key(SDLK_RETURN)});
    EXPECT_EQ(Input::textInput(), "żż");
    EXPECT_TRUE(Input::GetBackspaceDown());
    EXPECT_TRUE(Input::GetReturnDown());
    Frame();
    EXPECT_EQ(Input::textInput(), "");
    EXPECT_FALSE(Input::GetBackspaceDown());
    EXPECT_FALSE(Input::GetReturnDown());
}

// ---- Window points and output pixels ----------------------------------------------------------

TEST(InputWindow, MouseInWindowPointsBecomesOutputPixels) {
    // The offscreen driver lets the test create a window on a machine without a display. The hint
    // must be set before SDL_Init, which picks the driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Input::Reset();
    Input::SetScreenSize(540, 960);  // a screen of twice as many pixels as points

    Input::BeginFrame();
    // The window is 270 x 480 points on a 540 x 960 screen, so 100, 200 is doubled to 200, 400.
    Input::HandleEvent(
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200, 0, SDL_GetWindowID(window)));
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 400}));
    Input::HandleEvent(Motion(7, 9));  // no window: already pixels
    EXPECT_EQ(Input::mousePosition(), (Vector2{7, 9}));

    // There is no fixture here to clear the shared state for the tests that follow.
    Input::Reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
