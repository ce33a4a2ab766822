#include "persistence/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "persistence/FileSystem.h"

namespace {

std::string Failure(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

FileSystem& Fs() {
    return FileSystem::Current();
}

bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote =
            Fs().PWrite(fd, bytes.data() + done, bytes.size() - done, offset + off_t(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote == 0) errno = ENOSPC;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

void Close(SafeFile::Held& held) {
    if (held.fd >= 0) Fs().Close(held.fd);
    held = {};
}

// Whether an open file still has its name and is a regular file we may write.
bool StillOurs(SafeFile::Held& held, off_t& size) {
    struct stat info {};
    if (held.fd < 0 || Fs().FStat(held.fd, &info) != 0 || info.st_nlink == 0 ||
        !S_ISREG(info.st_mode))
        return false;
    size = info.st_size;
    held.device = info.st_dev;
    held.inode = info.st_ino;
    return true;
}

// Opens a name for writing (and reading back) without following a link and without blocking
// on a pipe.
SafeFile::Held OpenForWriting(const std::string& path, int extra) {
    return {Fs().Open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extra,
                      0644)};
}

bool ReadAllAt(int fd, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = Fs().PRead(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += std::size_t(got);
    }
    return true;
}

bool SameContent(const std::vector<std::uint8_t>& held, std::span<const std::uint8_t> bytes,
                 std::span<const std::uint8_t> tail) {
    return held.size() == bytes.size() + tail.size() &&
           std::equal(bytes.begin(), bytes.end(), held.begin()) &&
           std::equal(tail.begin(), tail.end(), held.begin() + std::ptrdiff_t(bytes.size()));
}

}  // namespace

SafeFile::SafeFile(std::string path, Method method)
    : m_path(std::move(path)),
      m_spare(m_path + ".spare"),
      m_scratch(m_path + ".next"),
      m_canExchange(method == Method::Swap) {
    std::size_t slash = m_path.find_last_of('/');
    m_directory = slash == std::string::npos ? "." : m_path.substr(0, slash == 0 ? 1 : slash);
}

SafeFile::~SafeFile() {
    CloseFiles();
}

SafeFile::SafeFile(SafeFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_spare(std::move(other.m_spare)),
      m_scratch(std::move(other.m_scratch)),
      m_directory(std::move(other.m_directory)),
      m_canExchange(other.m_canExchange),
      m_scratchFd(std::exchange(other.m_scratchFd, {})),
      m_fileFd(std::exchange(other.m_fileFd, {})),
      m_spareFd(std::exchange(other.m_spareFd, {})),
      m_content(std::move(other.m_content)),
      m_installed(std::move(other.m_installed)),
      m_spareContent(std::move(other.m_spareContent)),
      m_readBack(std::move(other.m_readBack)),
      m_spareAt(other.m_spareAt),
      m_spareCheckedAt(other.m_spareCheckedAt),
      m_spareKnown(std::exchange(other.m_spareKnown, false)) {}

void SafeFile::CloseFiles() {
    Close(m_scratchFd);
    Close(m_fileFd);
    Close(m_spareFd);
    m_spareKnown = false;
}

bool SafeFile::Replace(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail,
                       bool durable, std::string& error) {
    if (!durable && AlreadyHeld(bytes, tail)) return true;
    if (WriteScratch(bytes, tail, durable, error) && Install(durable, error)) {
        if (tail.empty()) m_content.assign(bytes.begin(), bytes.end());
        std::swap(m_content, m_installed);  // the scratch buffer keeps its room for the next save
        return !durable || SyncDirectory(error);
    }
    CloseFiles();  // the next save opens the names again
    return false;
}

// A save of the content that the file holds already, while the spare still holds the earlier
// save it was given, would leave both just as they are (a room at night, a play machine while a
// battery charges): it is left out when both names still lead to the files this one installed
// and reading them back gives their content. The file is read back at every such save; the
// spare, which only ever stands in for a broken file, at most once a second, as often as it is
// brought up to date. A spare found changed is brought up to date by this save.
bool SafeFile::AlreadyHeld(std::span<const std::uint8_t> bytes,
                           std::span<const std::uint8_t> tail) {
    if (m_fileFd.fd < 0 || !m_spareKnown || !SameContent(m_installed, bytes, tail)) return false;
    if (!Holds(m_path, m_fileFd, m_installed)) {
        // Changed by someone else: no save this one knows, so it never becomes the spare.
        Close(m_fileFd);
        return false;
    }
    const double now = engine::Clock::UnixNow();
    if (now >= m_spareCheckedAt && now - m_spareCheckedAt < kSpareInterval) return true;
    if (Holds(m_spare, m_spareFd, m_spareContent)) {
        m_spareCheckedAt = now;
        return true;
    }
    m_spareKnown = false;
    return false;
}

bool SafeFile::Holds(const std::string& name, const Held& held,
                     const std::vector<std::uint8_t>& content) {
    struct stat info {};
    if (held.fd < 0 || Fs().LStat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_dev != held.device || info.st_ino != held.inode ||
        std::size_t(info.st_size) != content.size())
        return false;
    m_readBack.resize(content.size());
    return ReadAllAt(held.fd, m_readBack) && m_readBack == content;
}

// Whether this save also brings the spare up to date: a durable one always, a frame save when
// the spare is missing, unknown or found changed, or a second has passed since it was (or the
// wall clock went back).
bool SafeFile::SpareDue(bool durable) const {
    if (durable || !m_spareKnown || m_spareFd.fd < 0) return true;
    const double now = engine::Clock::UnixNow();
    return now - m_spareAt >= kSpareInterval || now < m_spareAt;
}

bool SafeFile::OpenScratch(std::string& error, off_t& size) {
    if (StillOurs(m_scratchFd, size)) return true;
    Close(m_scratchFd);
    m_scratchFd = OpenForWriting(m_scratch, 0);
    if (StillOurs(m_scratchFd, size)) return true;
    // A link, a directory, a pipe or a file we may not open stands in the scratch file's place:
    // it is no save, so it goes, and the scratch file is made anew.
    Close(m_scratchFd);
    if (Fs().Unlink(m_scratch.c_str()) != 0 && errno != ENOENT)
        Fs().RemoveDirectory(m_scratch.c_str());
    m_scratchFd = OpenForWriting(m_scratch, O_EXCL);
    if (StillOurs(m_scratchFd, size)) return true;
    error = Failure("cannot open", m_scratch);
    Close(m_scratchFd);
    return false;
}

bool SafeFile::WriteScratch(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail,
                            bool durable, std::string& error) {
    off_t size = 0;
    if (!OpenScratch(error, size)) return false;
    std::span<const std::uint8_t> content = bytes;
    if (!tail.empty()) {
        m_content.assign(bytes.begin(), bytes.end());
        m_content.insert(m_content.end(), tail.begin(), tail.end());
        content = m_content;
    }
    const off_t total = off_t(content.size());
    bool ok = WriteAllAt(m_scratchFd.fd, content, 0);
    if (ok && size > total) ok = Fs().FTruncate(m_scratchFd.fd, total) == 0;
    if (ok && durable) ok = Fs().FSync(m_scratchFd.fd) == 0;
    if (!ok) error = Failure("cannot write", m_scratch);
    return ok;
}

bool SafeFile::Install(bool durable, std::string& error) {
    if (!m_canExchange) return InstallByRenaming(durable, error);
    if (Fs().Exchange(m_scratch.c_str(), m_path.c_str()) != 0) {
        if (errno == EINVAL || errno == ENOSYS) {
            engine::Log::Warning("[WAR] Save: the file system cannot swap names (" +
                                 std::string(std::strerror(errno)) + "), " + m_path +
                                 " is replaced by renaming from now on");
            m_canExchange = false;
            return InstallByRenaming(durable, error);
        }
        if (errno == ENOENT) return InstallByRenaming(durable, error);  // no file yet
        error = Failure("cannot swap", m_scratch);  // tried again at the next save
        return false;
    }
    // The scratch name now holds the file before: written over by the next save, or given to
    // the spare now when it is a save this one installed (not a file found changed, nor one of
    // an earlier run, which leave the spare as it is until the next save).
    const bool knownBefore = m_fileFd.fd >= 0;
    std::swap(m_scratchFd, m_fileFd);
    if (!knownBefore || !SpareDue(durable)) return true;
    // A failure here leaves an older whole save as the spare, which is no reason to fail the
    // save; the next frame's save tries again.
    if (Fs().Exchange(m_scratch.c_str(), m_spare.c_str()) == 0) {
        std::swap(m_scratchFd, m_spareFd);
    } else if (errno == ENOENT && Fs().Rename(m_scratch.c_str(), m_spare.c_str()) == 0) {
        Close(m_spareFd);
        m_spareFd = std::exchange(m_scratchFd, {});
    } else {
        return true;
    }
    SpareGiven(true, durable);
    return true;
}

// The spare now holds what the file held before this save (m_installed until the save's
// content takes its place). A durable save does not read the clock (the game's last saves at
// exit come while static objects, the clock's among them, are torn down): the frame saves then
// count their second from the last spare they gave, which only brings the next one sooner.
void SafeFile::SpareGiven(bool known, bool durable) {
    m_spareKnown = known && m_spareFd.fd >= 0;
    if (m_spareKnown) m_spareContent = m_installed;
    if (durable) return;
    m_spareAt = engine::Clock::UnixNow();
    m_spareCheckedAt = m_spareAt;
}

bool SafeFile::InstallByRenaming(bool durable, std::string& error) {
    // Between the two renames only the spare holds the save; the loader takes it then.
    struct stat info {};
    if (Fs().LStat(m_path.c_str(), &info) == 0 &&
        Fs().Rename(m_path.c_str(), m_spare.c_str()) == 0) {
        const bool known = m_fileFd.fd >= 0;
        Close(m_spareFd);
        m_spareFd = std::exchange(m_fileFd, {});
        SpareGiven(known, durable);
    }
    if (Fs().Rename(m_scratch.c_str(), m_path.c_str()) != 0) {
        error = Failure("cannot rename", m_scratch);
        return false;
    }
    Close(m_fileFd);
    m_fileFd = std::exchange(m_scratchFd, {});
    return true;
}

bool SafeFile::MoveAside(std::string& error) {
    const std::string broken = BrokenPath();
    Close(m_fileFd);
    if (Fs().Rename(m_path.c_str(), broken.c_str()) != 0) {
        error = Failure("cannot keep", m_path) + " as " + broken;
        return false;
    }
    return SyncDirectory(error);
}

bool SafeFile::SyncDirectory(std::string& error) const {
    int fd = Fs().Open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        error = Failure("cannot open", m_directory);
        return false;
    }
    bool ok = Fs().FSync(fd) == 0;
    if (!ok) error = Failure("cannot flush", m_directory);
    Fs().Close(fd);
    return ok;
}

SafeFile::Presence SafeFile::Find(const std::string& path, std::string& error) {
    struct stat info {};
    if (Fs().LStat(path.c_str(), &info) == 0) return Presence::Present;
    if (errno == ENOENT || errno == ENOTDIR) return Presence::Absent;
    error = Failure("cannot look for", path);
    return Presence::Unknown;
}

SafeFile::ReadStatus SafeFile::ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                                       std::string& error) {
    bytes.clear();
    int fd = Fs().Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        const bool missing = errno == ENOENT;
        error = Failure("cannot open", path);
        return missing ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat info {};
    bool ok = Fs().FStat(fd, &info) == 0;
    if (!ok) {
        error = Failure("cannot read", path);
    } else if (!S_ISREG(info.st_mode)) {
        ok = false;
        error = "the save " + path + " is no regular file";
    } else if (std::size_t(info.st_size) > kMaxFileSize) {
        ok = false;
        error = "the file " + path + " is larger than any save (" + std::to_string(info.st_size) +
                " bytes)";
    }
    bytes.resize(ok ? std::size_t(info.st_size) : 0);
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t got = Fs().PRead(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            error = Failure("cannot read", path);
        }
        if (got <= 0) break;  // at 0 the file shrank while reading: what was read is what it holds
        done += std::size_t(got);
    }
    bytes.resize(done);
    Fs().Close(fd);
    return ok ? ReadStatus::Read : ReadStatus::Failed;
}
