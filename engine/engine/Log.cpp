#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
Log::Sink g_sink;
bool g_quiet = false;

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
    if (!g_quiet)
        std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), int(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

LogCapture::LogCapture() {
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

int LogCapture::Count(std::string_view text) const {
    return int(std::count_if(m_lines.begin(), m_lines.end(),
                             [&](const Line& line) { return line.text == text; }));
}

}  // namespace engine
