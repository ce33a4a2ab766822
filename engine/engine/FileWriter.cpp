/*
 * Replaces a file's whole content through a temporary beside it, so that a reader of the path
 * finds the old content or the new, not a half-written mix. An installed replacement function
 * takes over the work entirely; while none is set, the built-in steps run.
 */
#include "engine/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

FileWriter::Replace& Installed() {
    static FileWriter::Replace replace;
    return replace;
}

// Reads errno, so it must be called before any other call can change it.
std::string Failure(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A write may take only part of the content, so the rest is tried again; an interrupted one is
// repeated.
bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t wrote = write(fd, content.data(), content.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        content.remove_prefix(std::size_t(wrote));
    }
    return true;
}

bool BuiltIn(const std::string& path, std::string_view content, std::string& error) {
    const std::string temporary = path + ".tmp";
    unlink(temporary.c_str());  // whatever stands there, a link included, is no content of ours
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("cannot open", temporary);
        return false;
    }
    // Synced before the rename, lest a crash leave the new name on missing content.
    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    if (!ok) error = Failure("cannot write", temporary);
    close(fd);
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Failure("cannot replace", path);
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // "a/b.txt" gives "a/", "/b" gives "/", and "b" gives ".".
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // Syncing the directory makes the rename itself last; failure here is ignored, as the file is
    // already replaced.
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool FileWriter::ReplaceFile(const std::string& path, std::string_view content,
                             std::string& error) {
    const Replace& replace = Installed();
    return replace ? replace(path, content, error) : BuiltIn(path, content, error);
}

// Installing an empty function brings back the built-in way.
FileWriter::Replace FileWriter::Install(Replace replace) {
    Replace previous = std::move(Installed());
    Installed() = std::move(replace);
    return previous;
}

}  // namespace engine
