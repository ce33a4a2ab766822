#pragma once
// Scripted input: `quillo --script FILE` plays timed input steps through the real input path
// (SDL's event queue), so a run can be driven and checked without a person at the screen.
//
// The file is plain text, one step per line:
//
//   wait N             let N frames pass (N from 0)
//   tap X Y            press the primary button at screen pixel X Y, release it a frame later
//                      (two frames)
//   press X Y          move the pointer to X Y and press the primary button (one frame)
//   move X Y [F]       move the pointer to X Y in F equal steps, one a frame (F from 1,
//                      default 1); a drag while pressed; it starts where the pointer is
//   tap-on PATH        `tap`, `press` and `move` aimed at the centre of an object found by
//   press-on PATH      its name or the end of its path ("DailyRewardView/OkButton", any
//   move-to PATH [F]   case) where it is when the step starts; see ObjectLocator
//   dump FILE          write the active objects, with their rectangles, as JSON (no frame)
//   release            release the primary button where the pointer is (one frame)
//   back               press and release the back key, Escape (one frame)
//   type TEXT          type TEXT into the text field being edited (one frame; one word)
//   screenshot PATH    save the frame drawn in this frame as a PNG (no frame of its own)
//   quit               end the run after this frame, as a normal quit (no frame of its own)
//   # ...              a comment, to the end of the line; blank lines are skipped
//
// X and Y are whole pixels of the game's output, from the top-left corner, y downwards; the
// pointer starts at 0 0. PATH is one word (no spaces). Events a step pushes in a frame are seen
// by the game in the next frame, so a screenshot after `tap` shows the frame that handled the
// release. The run goes on after the last step until --frames or a `quit` ends it.
//
// A file that cannot be read, an unknown command, a missing or extra argument or a bad number
// stops the program before it starts, with a message naming the file and line, and exit code 2.
// A step aimed at an object that no active, visible object matches stops the run at once with
// "FILE:LINE: no active object PATH" and exit code 3.
//
// Example: feed a pet, then look.
//   wait 30
//   press 480 900        # the fridge's first food
//   move 270 600 20      # onto the pet
//   release
//   wait 60
//   screenshot fed.png
//   quit

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A parsed input script: its steps in order.
class InputScript {
public:
    enum class Command {
        Wait,
        Tap,
        Press,
        Move,
        TapOn,
        PressOn,
        MoveTo,
        Release,
        Back,
        Type,
        Screenshot,
        Dump,
        Quit
    };
    struct Step {
        Command command = Command::Wait;
        int x = 0;  // screen pixels (tap, press, move)
        int y = 0;
        long frames = 0;     // frames to wait, or of a move
        std::string path;    // of a screenshot or a dump
        std::string target;  // the object a step aims at: a name or the end of a path
        std::string text;    // typed (UTF-8)
        int line = 0;        // where it stands in the file, from 1
    };

    // Reads a script's text; on a bad line returns nothing and puts "NAME:LINE: reason" into
    // `error`.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error,
                                            const std::string& name = "script");
    // Reads a script file; a file that cannot be read is an error naming it.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<Step>& steps() const { return m_steps; }
    // The file it was read from, as messages name it.
    const std::string& name() const { return m_name; }

private:
    std::vector<Step> m_steps;
    std::string m_name;
};

}  // namespace engine
