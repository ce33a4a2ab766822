#pragma once
#include <functional>
#include <string>

#include "engine/InputScript.h"
#include "engine/Vector2.h"

namespace engine {

// Plays an input script (see InputScript.h) into SDL's event queue, a frame at a time, so the
// game's main loop reads the steps as it reads a person's mouse and keys. Steps aimed at an
// object by name look it up in the current scene. Screenshots, the quit and the stop of a failed
// step go to Application unless other actions are given (tests).
class InputScriptPlayer {
public:
    struct Actions {
        std::function<void(std::string path)> screenshot;
        std::function<void()> quit;
        std::function<void()> stop;  // ends the run at once, before the frame goes on
    };

    explicit InputScriptPlayer(InputScript script);
    InputScriptPlayer(InputScript script, Actions actions);

    // Once a frame (Application's frame hook): runs the steps due in this frame.
    void OnFrame();
    bool finished() const { return m_index >= m_script.steps().size(); }
    // The file line of the step being played; 0 once finished.
    int currentLine() const;
    // Why a step failed ("FILE:LINE: no active object PATH"), which ended the script; empty
    // while none has.
    const std::string& failure() const { return m_failure; }
    // The exit code of a run whose script failed.
    static constexpr int kFailedStepExitCode = 3;

private:
    static long FramesOf(const InputScript::Step& step);
    void Run(const InputScript::Step& step, long tick);
    // Where an aimed step acts, found when it starts; false (and the script ended) without it.
    bool Aim(const InputScript::Step& step);
    void Dump(const InputScript::Step& step);
    void Fail(const InputScript::Step& step, const std::string& reason);
    void MoveStep(long tick, long frames);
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
    Vector2 m_target;    // where the current step acts
    bool m_pressed = false;
    std::string m_failure;
};

}  // namespace engine
