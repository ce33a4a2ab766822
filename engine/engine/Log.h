#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: three levels of plain lines, printed to stderr unless a test captures them.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Replaces where lines go; returns the previous sink. An empty sink restores stderr.
    static Sink SetSink(Sink sink);
    // Turns the stderr printing of lines on or off (headless benchmarks keep it quiet).
    static void SetQuiet(bool quiet);
};

// Collects every line written while it lives; tests assert the exact lines.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::Sink m_previous;
};

}  // namespace engine
