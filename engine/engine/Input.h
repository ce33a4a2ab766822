#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Vector2.h"

union SDL_Event;

namespace engine {

// Pointer, touch and key state of the current frame, fed from SDL events.
// Screen points are pixels of the output, origin top-left, y downwards (mouse events of a window
// whose size in points differs from its pixels are scaled; events without a window, such as
// scripted ones, are taken as pixels).
//
// Touches: each finger is a Touch, the first finger down first. It begins in the frame its finger
// goes down, moves or stands still while held, ends in the frame it is lifted and is gone in the
// next; the app going to the background cancels every touch. A finger lifted in the same frame it
// went down still begins in that frame and ends in the next, so no tap is lost. The first finger
// down also works the primary mouse button and the mouse position (as on a phone, where the game
// reads the mouse), until it is lifted. SDL's own copies (mouse events made from fingers and
// touches made from the mouse) are ignored, so nothing is counted twice. A button likewise stays
// held for the frame it went down in, even when released within that frame.
class Input {
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        long fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    // Called by the main loop: BeginFrame before the frame's events, then every event.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);
    // The output size, so that touch positions (0..1 in SDL) become pixels.
    static void SetScreenSize(int width, int height);
    static void Reset();

    // Mouse buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    // A current touch, 0 being the first finger down; the index must be below touchCount().
    static Touch GetTouch(int index);

    // The back key: Escape on the desktop, the back key on Android; true in the frame it went down.
    static bool GetBackKeyDown();

    // Whether a screen point lies over a user-interface element that catches hits; answered
    // by the UI canvas of the current scene.
    static bool IsPointerOverUI(Vector2 screenPoint);
    static bool IsPointerOverUI() { return IsPointerOverUI(mousePosition()); }
    // The same for a current touch (0: the first); false for no such touch.
    static bool IsTouchOverUI(int touchIndex);
    using OverUIQuery = std::function<bool(Vector2)>;
    static void SetOverUIQuery(OverUIQuery query);

    // Text typed this frame (UTF-8), for input fields.
    static const std::string& textInput();
    static bool GetBackspaceDown();
    static bool GetReturnDown();
};

}  // namespace engine
