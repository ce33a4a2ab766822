/*
 * Puts itself in place of the installed file system and makes chosen calls fail. Each operation
 * first asks Fails, which records the call and decides its fate; then it returns -1 with errno set
 * or goes on to the base class. Close is the exception and goes through either way.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>

namespace test {

// The file system found here is put back by the destructor, so nested instances must end in
// reverse order.
FaultyFileSystem::FaultyFileSystem() : m_previous(FileSystem::Install(this)) {}

FaultyFileSystem::~FaultyFileSystem() {
    FileSystem::Install(m_previous);
}

// Calls of all kinds share one numbering from 0. Only one such failure is held; a second request
// replaces the first.
void FaultyFileSystem::FailCall(int index, int error, bool shortWrite) {
    m_failIndex = index;
    m_failError = error;
    m_failShort = shortWrite;
}

// An empty pathEnd matches any path. A negative count never runs out, and zero never fires.
void FaultyFileSystem::FailOp(Op op, int error, const std::string& pathEnd, int times) {
    m_opFailures.push_back({op, error, pathEnd, times});
}

bool FaultyFileSystem::Fails(Op op, int fd, bool* shortWrite) {
    auto found = m_paths.find(fd);
    return Fails(op, found == m_paths.end() ? "" : found->second.c_str(), shortWrite);
}

int FaultyFileSystem::Count(Op op) const {
    return int(std::count_if(m_calls.begin(), m_calls.end(),
                             [&](const Call& call) { return call.op == op; }));
}

bool FaultyFileSystem::Fails(Op op, const char* path, bool* shortWrite) {
    const int index = int(m_calls.size());
    m_calls.push_back({op, path ? path : ""});
    // With m_deadFrom at 3, calls 0 to 2 are unaffected and all later ones fail.
    if (m_deadFrom >= 0 && index >= m_deadFrom) {
        errno = EIO;
        return true;
    }
    if (index == m_failIndex) {
        // A short write reports no failure, since the call still goes on with fewer bytes.
        if (shortWrite && m_failShort) {
            *shortWrite = true;
            return false;
        }
        errno = m_failError;
        return true;
    }
    for (OpFailure& failure : m_opFailures) {
        if (failure.op != op || failure.times == 0) continue;
        if (!failure.pathPart.empty() && (!path || !std::string(path).ends_with(failure.pathPart)))
            continue;
        // Only the first matching entry is used up.
        if (failure.times > 0) --failure.times;
        errno = failure.error;
        return true;
    }
    return false;
}

int FaultyFileSystem::Open(const char* path, int flags, mode_t mode) {
    if (Fails(Op::Open, path)) return -1;
    const int fd = FileSystem::Open(path, flags, mode);
    if (fd >= 0) m_paths[fd] = path;
    return fd;
}
int FaultyFileSystem::Close(int fd) {
    // A close always lets the descriptor go, as the system's does.
    Fails(Op::Close, fd);
    // Forgotten before the real close, because the system may reuse the number.
    m_paths.erase(fd);
    return FileSystem::Close(fd);
}
ssize_t FaultyFileSystem::PRead(int fd, void* buffer, std::size_t size, off_t offset) {
    return Fails(Op::Read, fd) ? -1 : FileSystem::PRead(fd, buffer, size, offset);
}
ssize_t FaultyFileSystem::PWrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    bool half = false;
    if (Fails(Op::Write, fd, &half)) return -1;
    // Half of 9 bytes is 4; a single byte stays 1.
    return FileSystem::PWrite(fd, buffer, half ? std::max<std::size_t>(size / 2, 1) : size, offset);
}
int FaultyFileSystem::FTruncate(int fd, off_t size) {
    return Fails(Op::Truncate, fd) ? -1 : FileSystem::FTruncate(fd, size);
}
int FaultyFileSystem::FSync(int fd) {
    return Fails(Op::Sync, fd) ? -1 : FileSystem::FSync(fd);
}
int FaultyFileSystem::FDataSync(int fd) {
    return Fails(Op::Sync, fd) ? -1 : FileSystem::FDataSync(fd);
}
int FaultyFileSystem::FStat(int fd, struct stat* info) {
    return Fails(Op::Stat, fd) ? -1 : FileSystem::FStat(fd, info);
}
int FaultyFileSystem::LStat(const char* path, struct stat* info) {
    return Fails(Op::Stat, path) ? -1 : FileSystem::LStat(path, info);
}
int FaultyFileSystem::Rename(const char* from, const char* to) {
    // Failures are matched against the source path alone.
    return Fails(Op::Rename, from) ? -1 : FileSystem::Rename(from, to);
}
int FaultyFileSystem::Exchange(const char* a, const char* b) {
    return Fails(Op::Exchange, a) ? -1 : FileSystem::Exchange(a, b);
}
int FaultyFileSystem::Unlink(const char* path) {
    return Fails(Op::Unlink, path) ? -1 : FileSystem::Unlink(path);
}
int FaultyFileSystem::RemoveDirectory(const char* path) {
    return Fails(Op::Other, path) ? -1 : FileSystem::RemoveDirectory(path);
}
int FaultyFileSystem::MakeDirectory(const char* path, mode_t mode) {
    return Fails(Op::Other, path) ? -1 : FileSystem::MakeDirectory(path, mode);
}

}  // namespace test
