#pragma once
#include <functional>
#include <string>

#include "engine/InputScript.h"
#include "engine/Vector2.h"

namespace engine {

// Plays an input script (see InputScript.h) into SDL's event queue, a frame at a time, so the
// game's main loop reads the steps as it reads a person's mouse and keys. Screenshots and the
// quit go to Application unless other actions are given (tests).
class InputScriptPlayer {
public:
    struct Actions {
        std::function<void(std::string path)> screenshot;
        std::function<void()> quit;
    };

    explicit InputScriptPlayer(InputScript script);
    InputScriptPlayer(InputScript script, Actions actions);

    // Once a frame (Application's frame hook): runs the steps due in this frame.
    void OnFrame();
    bool finished() const { return m_index >= m_script.steps().size(); }
    // The file line of the step being played; 0 once finished.
    int currentLine() const;

private:
    static long FramesOf(const InputScript::Step& step);
    void Run(const InputScript::Step& step, long tick);
    void MoveTo(Vector2 pixel);
    void Button(bool down);
    void BackKey();
    void Type(const std::string& text);

    InputScript m_script;
    Actions m_actions;
    std::size_t m_index = 0;
    long m_tick = 0;     // frames already spent on the current step
    Vector2 m_pointer;   // pixels
    Vector2 m_moveFrom;  // where the current move started
    bool m_pressed = false;
};

}  // namespace engine
