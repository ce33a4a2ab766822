#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: three levels of plain lines. Every line goes to the log file when one is open;
// lines from the terminal level up (every line unless told otherwise) go to stderr as well. A
// test may capture them all instead.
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
    // The least level printed to stderr (a game run prints its warnings and errors only).
    static void SetTerminalLevel(Level level);

    // Opens a run's log file, keeping the previous run's as NAME.previous.log beside it (two runs
    // in all); once `maxBytes` are written, later lines are left out. False, with an error on
    // the terminal, when it cannot be written.
    static bool OpenFile(const std::string& path, std::size_t maxBytes = kMaxFileBytes);
    static void CloseFile();
    static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
    // Where the previous run's log is kept for a log file.
    static std::string PreviousFilePath(const std::string& path);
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
