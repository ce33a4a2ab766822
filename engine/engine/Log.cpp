/*
 * Sends each line to the sink when one is set, and otherwise to the open log file and stderr, each
 * with its own limits. Info, Warning and Error all pass through Write, and the sink, the terminal
 * settings and the file state are shared by the whole process. LogCapture installs its own sink
 * and puts the former one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {
Log::Sink g_sink;
bool g_quiet = false;
Log::Level g_terminalLevel = Log::Level::Info;

struct LogFile {
    std::FILE* file = nullptr;
    std::size_t written = 0, maxBytes = 0;
    bool full = false;
} g_file;

const char* LevelTag(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "I";
        case Log::Level::Warning:
            return "W";
        case Log::Level::Error:
            return "E";
    }
    return "?";
}

// Each line is flushed, so that the log tells how far a run got even if it crashes.
void WriteToFile(Log::Level level, std::string_view line) {
    if (!g_file.file || g_file.full) return;
    // The 5 covers the tag, its brackets, the space and the newline: a line of 10 bytes counts as
    // 15.
    std::size_t size = line.size() + 5;
    if (g_file.written + size > g_file.maxBytes) {
        std::fputs("[W] The log file is full; later lines are left out\n", g_file.file);
        // Once set, even a shorter line that would still fit is left out, and the notice above is
        // written only once.
        g_file.full = true;
    } else {
        std::fprintf(g_file.file, "[%s] %.*s\n", LevelTag(level), int(line.size()), line.data());
        g_file.written += size;
    }
    std::fflush(g_file.file);
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(Level::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(Level::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(Level::Error, line);
}

void Log::Write(Level level, std::string_view line) {
    if (g_sink) {
        g_sink(level, std::string(line));
        return;
    }
    WriteToFile(level, line);
    if (!g_quiet && level >= g_terminalLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), int(line.size()), line.data());
}

void Log::SetTerminalLevel(Level level) {
    g_terminalLevel = level;
}

std::string Log::PreviousFilePath(const std::string& path) {
    std::filesystem::path p(path);
    // For example, logs/run.txt gives logs/run.previous.txt.
    return (p.parent_path() / (p.stem().string() + ".previous" + p.extension().string())).string();
}

bool Log::OpenFile(const std::string& path, std::size_t maxBytes) {
    // Also clears the former file's byte count and full mark, so the new file starts from zero.
    CloseFile();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The old log must be moved before fopen, whose "w" mode empties an existing file.
    if (fs::is_regular_file(path, ec)) fs::rename(path, PreviousFilePath(path), ec);
    g_file.file = std::fopen(path.c_str(), "w");
    if (!g_file.file) {
        Error("Cannot write the log file " + path);
        return false;
    }
    g_file.maxBytes = maxBytes;
    return true;
}

void Log::CloseFile() {
    if (g_file.file) std::fclose(g_file.file);
    g_file = {};
}

Log::Sink Log::SetSink(Sink sink) {
    // Taken out before the new sink goes in, so the caller can restore it later.
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while it is
    // installed.
    m_previous = Log::SetSink([this](Log::Level level, const std::string& text) {
        m_lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : m_lines)
        texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Compares whole lines: a text that is only part of a line does not count.
int LogCapture::Count(std::string_view text) const {
    return int(std::count_if(m_lines.begin(), m_lines.end(),
                             [&](const Line& line) { return line.text == text; }));
}

}  // namespace engine
