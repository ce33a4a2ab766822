/*
 * Parses a text of input commands into a list of steps; it does not play them. Load reads a whole
 * file and passes it to Parse, which splits it into lines and words, looks the first word up in a
 * grammar table and has Fill check the others and store them in a Step. The first problem ends the
 * parse: the caller gets no script, only a message with the name and, for a bad line, its number.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {
// Small enough that an accepted coordinate, parsed as a long, fits the int fields of a Step.
constexpr long kMaxPixel = 100000;
constexpr long kMaxFrames = 1000000000;

struct Grammar {
    const char* name;
    InputScript::Command command;
    std::size_t minArgs, maxArgs;
    const char* usage;
};

// Fill relies on these argument counts when it indexes its arguments, so changing a minimum or
// maximum needs a matching change in its case there.
constexpr Grammar kGrammar[] = {
    {"wait", InputScript::Command::Wait, 1, 1, "FRAMES"},
    {"tap", InputScript::Command::Tap, 2, 2, "X Y"},
    {"press", InputScript::Command::Press, 2, 2, "X Y"},
    {"move", InputScript::Command::Move, 2, 3, "X Y [FRAMES]"},
    {"tap-on", InputScript::Command::TapOn, 1, 1, "PATH"},
    {"press-on", InputScript::Command::PressOn, 1, 1, "PATH"},
    {"move-to", InputScript::Command::MoveTo, 1, 2, "PATH [FRAMES]"},
    {"release", InputScript::Command::Release, 0, 0, "nothing"},
    {"back", InputScript::Command::Back, 0, 0, "nothing"},
    {"type", InputScript::Command::Type, 1, 1, "TEXT"},
    {"screenshot", InputScript::Command::Screenshot, 1, 1, "PATH"},
    {"dump", InputScript::Command::Dump, 1, 1, "FILE"},
    {"quit", InputScript::Command::Quit, 0, 0, "nothing"},
};

const Grammar* Find(const std::string& command) {
    for (const Grammar& g : kGrammar)
        if (command == g.name) return &g;
    return nullptr;
}

// The words of a line up to a word that starts a comment.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    // `wait 5 # pause` gives two words, while `shot#1.png` stays whole. A carriage return counts
    // as white space, so Windows line ends leave no trace.
    while (in >> word && word.front() != '#')
        words.push_back(word);
    return words;
}

bool ToNumber(const std::string& word, long min, long max, long& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    // Requiring p == end rejects trailing characters, as in `12x`; a number too large for a long
    // is reported through ec.
    return ec == std::errc() && p == end && out >= min && out <= max;
}

// Fills a step from its words; on a problem returns the reason.
std::string Fill(const Grammar& g, const std::vector<std::string>& args, InputScript::Step& step) {
    // Checked first, so the cases below can read the required arguments without testing the count.
    if (args.size() < g.minArgs || args.size() > g.maxArgs)
        return std::string("'") + g.name + "' takes " + g.usage;
    auto number = [&](std::size_t i, long min, long max, long& out) -> std::string {
        if (ToNumber(args[i], min, max, out)) return "";
        return "bad number '" + args[i] + "': a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + " was expected";
    };
    long x = 0, y = 0;
    std::string problem;
    switch (g.command) {
        case InputScript::Command::Wait:
            return number(0, 0, kMaxFrames, step.frames);
        case InputScript::Command::Tap:
        case InputScript::Command::Press:
        case InputScript::Command::Move:
            problem = number(0, 0, kMaxPixel, x);
            if (problem.empty()) problem = number(1, 0, kMaxPixel, y);
            step.x = int(x);
            step.y = int(y);
            // The default for all three; only `move` may have a third argument, so `move 270 600
            // 20` gives 20 frames.
            step.frames = 1;
            if (problem.empty() && args.size() == 3)
                problem = number(2, 1, kMaxFrames, step.frames);
            return problem;
        case InputScript::Command::TapOn:
        case InputScript::Command::PressOn:
        case InputScript::Command::MoveTo:
            step.target = args[0];
            step.frames = 1;
            // Of these three, only `move-to` can have two arguments.
            if (args.size() == 2) return number(1, 1, kMaxFrames, step.frames);
            return "";
        case InputScript::Command::Screenshot:
        case InputScript::Command::Dump:
            step.path = args[0];
            return "";
        case InputScript::Command::Type:
            step.text = args[0];
            return "";
        // `release`, `back` and `quit` have no arguments to store.
        default:
            return "";
    }
}
}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error,
                                              const std::string& name) {
    InputScript script;
    script.m_name = name;
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        // For a last line without a newline, find returns npos and min makes it the text's size.
        // Otherwise `end + 1` would wrap to 0 and the loop would start over.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::vector<std::string> words = Words(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages and Step::line match the
        // file.
        ++lineNumber;
        if (words.empty()) continue;

        std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        const Grammar* grammar = Find(words[0]);
        if (!grammar) {
            error = where + "unknown command '" + words[0] + "'";
            return std::nullopt;
        }
        Step step;
        step.command = grammar->command;
        step.line = lineNumber;
        if (std::string problem = Fill(*grammar, {words.begin() + 1, words.end()}, step);
            !problem.empty()) {
            error = where + problem;
            return std::nullopt;
        }
        script.m_steps.push_back(std::move(step));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory can succeed on some systems, hence the check for a regular file. The
    // overload with `ec` returns false on an error instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Catches a read that failed partway, which would otherwise be parsed as a shorter script.
    if (in.bad()) {
        error = "cannot read the input script '" + path + "'";
        return std::nullopt;
    }
    // The path becomes the script's name, so messages about a line point to the file.
    return Parse(text, error, path);
}

}  // namespace engine
