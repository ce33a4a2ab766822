#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Vector2.h"

union SDL_Event;

namespace engine {

// Pointer, touch and key state of the current frame, fed from SDL events.
// Screen points are pixels of the output, origin top-left, y downwards.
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
    static Touch GetTouch(int index);

    // The back key: Escape on the desktop, the back key on Android; true in the frame it went down.
    static bool GetBackKeyDown();

    // Whether a screen point lies over a user-interface element that catches hits; answered
    // by the UI canvas of the current scene.
    static bool IsPointerOverUI(Vector2 screenPoint);
    static bool IsPointerOverUI() { return IsPointerOverUI(mousePosition()); }
    using OverUIQuery = std::function<bool(Vector2)>;
    static void SetOverUIQuery(OverUIQuery query);

    // Text typed this frame (UTF-8), for input fields.
    static const std::string& textInput();
    static bool GetBackspaceDown();
    static bool GetReturnDown();
};

}  // namespace engine
