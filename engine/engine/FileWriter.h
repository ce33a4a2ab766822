#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file so that a crash or a power cut leaves the old content or the new one,
// never a mix. The game installs its save layer's writer at start, so that every file it
// writes goes one crash-safe way; until then (tools, the engine's own tests) the content is
// written beside the file, flushed, renamed over it and the directory flushed.
class FileWriter {
public:
    using Replace =
        std::function<bool(const std::string& path, std::string_view content, std::string& error)>;

    // False with the reason in `error`.
    static bool ReplaceFile(const std::string& path, std::string_view content, std::string& error);
    // Installs the writer in use (empty: the built-in one); returns the one before.
    static Replace Install(Replace replace);
};

}  // namespace engine
