#include "persistence/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::string Failure(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Swaps two names atomically; -1 with errno when the system or the file system cannot.
int ExchangeNames(const char* a, const char* b) {
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned kRenameExchange = 1 << 1;
    return int(syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, kRenameExchange));
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return -1;
#endif
}

bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += std::size_t(wrote);
    }
    return true;
}

}  // namespace

SafeFile::SafeFile(std::string path, Method method)
    : m_path(std::move(path)), m_spare(m_path + ".spare"), m_canExchange(method == Method::Swap) {
    std::size_t slash = m_path.find_last_of('/');
    m_directory = slash == std::string::npos ? "." : m_path.substr(0, slash == 0 ? 1 : slash);
}

SafeFile::~SafeFile() {
    CloseFiles();
}

SafeFile::SafeFile(SafeFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_spare(std::move(other.m_spare)),
      m_directory(std::move(other.m_directory)),
      m_canExchange(other.m_canExchange),
      m_spareFd(std::exchange(other.m_spareFd, -1)),
      m_fileFd(std::exchange(other.m_fileFd, -1)) {}

void SafeFile::CloseFiles() {
    if (m_spareFd >= 0) close(m_spareFd);
    if (m_fileFd >= 0) close(m_fileFd);
    m_spareFd = m_fileFd = -1;
}

bool SafeFile::Replace(std::span<const std::uint8_t> bytes, bool durable, std::string& error) {
    if (WriteSpare(bytes, durable, error) && Swap(error)) return !durable || SyncDirectory(error);
    CloseFiles();  // the next save opens both names again
    return false;
}

bool SafeFile::OpenSpare(std::string& error, off_t& size) {
    struct stat info {};
    if (m_spareFd >= 0) {
        // A file replaced or removed behind our back has no name left: open the spare anew.
        if (fstat(m_spareFd, &info) == 0 && info.st_nlink > 0) {
            size = info.st_size;
            return true;
        }
        close(m_spareFd);
        m_spareFd = -1;
    }
    m_spareFd = open(m_spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_spareFd < 0 || fstat(m_spareFd, &info) != 0) {
        error = Failure("cannot open", m_spare);
        return false;
    }
    size = info.st_size;
    return true;
}

bool SafeFile::WriteSpare(std::span<const std::uint8_t> bytes, bool durable, std::string& error) {
    off_t size = 0;
    if (!OpenSpare(error, size)) return false;
    bool ok = WriteAllAt(m_spareFd, bytes);
    if (ok && size > off_t(bytes.size())) ok = ftruncate(m_spareFd, off_t(bytes.size())) == 0;
    if (ok && durable) ok = fsync(m_spareFd) == 0;
    if (!ok) error = Failure("cannot write", m_spare);
    return ok;
}

bool SafeFile::Swap(std::string& error) {
    if (m_canExchange) {
        if (ExchangeNames(m_spare.c_str(), m_path.c_str()) == 0) {
            std::swap(m_spareFd, m_fileFd);
            return true;
        }
        // With no file yet there is nothing to swap with; other refusals mean the system or
        // the file system cannot swap, so stop asking.
        if (errno != ENOENT) m_canExchange = false;
    }
    if (std::rename(m_spare.c_str(), m_path.c_str()) != 0) {
        error = Failure("cannot rename", m_spare);
        return false;
    }
    // The spare's name is gone: its file is the save now, and a new spare is made next time.
    if (m_fileFd >= 0) close(m_fileFd);
    m_fileFd = std::exchange(m_spareFd, -1);
    if (!m_canExchange) CloseFiles();
    return true;
}

bool SafeFile::PromoteSpare(std::string& error) {
    return Swap(error) && SyncDirectory(error);
}

bool SafeFile::SyncDirectory(std::string& error) const {
    int fd = open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open", m_directory);
        return false;
    }
    bool ok = fsync(fd) == 0;
    if (!ok) error = Failure("cannot flush", m_directory);
    close(fd);
    return ok;
}

bool SafeFile::KeepBroken(std::span<const std::uint8_t> bytes, std::string& error) const {
    const std::string path = BrokenPath();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure("cannot open", path);
        return false;
    }
    bool ok = WriteAllAt(fd, bytes);
    if (!ok) error = Failure("cannot write", path);
    close(fd);
    return ok;
}

bool SafeFile::Exists() const {
    struct stat info {};
    return stat(m_path.c_str(), &info) == 0;
}

bool SafeFile::SpareExists() const {
    struct stat info {};
    return stat(m_spare.c_str(), &info) == 0;
}

bool SafeFile::ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                       std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("cannot open", path);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (ok && std::size_t(info.st_size) > kMaxFileSize) {
        close(fd);
        error = "the file " + path + " is larger than any save (" + std::to_string(info.st_size) +
                " bytes)";
        return false;
    }
    bytes.resize(ok ? std::size_t(info.st_size) : 0);
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t got = pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;  // at 0 the file shrank while reading: what was read is what it holds
        done += std::size_t(got);
    }
    if (!ok) error = Failure("cannot read", path);
    bytes.resize(done);
    close(fd);
    return ok;
}
