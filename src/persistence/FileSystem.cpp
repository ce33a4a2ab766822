/*
 * Forwards each file operation to the matching system call after passing Step, which can end the
 * process there for the kill test. Callers reach it through Current, which gives the installed
 * replacement or else the one shared system instance.
 */
#include "persistence/FileSystem.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// Never destroyed: the game still saves while static objects are being torn down at exit
// (the log's and the lock's owners among them), and a destroyed file system cannot be called.
FileSystem& System() {
    // A union does not destroy its members by itself, so with the empty destructor the file system
    // inside survives exit.
    static union Storage {
        FileSystem system;
        Storage() : system() {}
        ~Storage() {}
    } storage;
    return storage.system;
}

FileSystem* g_current = nullptr;
long g_killAt = -1;
long g_calls = 0;

// Each system call counts: the kill test ends the game at one of them.
void Step() {
    // Calls are counted only while a kill is set. After KillAtCall(2), calls 0 and 1 run and the
    // third dies before reaching the system.
    if (g_killAt >= 0 && g_calls++ == g_killAt) raise(SIGKILL);
}

}  // namespace

int FileSystem::Open(const char* path, int flags, mode_t mode) {
    Step();
    return ::open(path, flags, mode);
}

int FileSystem::Close(int fd) {
    Step();
    return ::close(fd);
}

ssize_t FileSystem::PRead(int fd, void* buffer, std::size_t size, off_t offset) {
    Step();
    return ::pread(fd, buffer, size, offset);
}

ssize_t FileSystem::PWrite(int fd, const void* buffer, std::size_t size, off_t offset) {
    Step();
    return ::pwrite(fd, buffer, size, offset);
}

int FileSystem::FTruncate(int fd, off_t size) {
    Step();
    return ::ftruncate(fd, size);
}

int FileSystem::FSync(int fd) {
    Step();
    return ::fsync(fd);
}

int FileSystem::FDataSync(int fd) {
    Step();
    return ::fdatasync(fd);
}

int FileSystem::FStat(int fd, struct stat* info) {
    Step();
    return ::fstat(fd, info);
}

int FileSystem::LStat(const char* path, struct stat* info) {
    Step();
    return ::lstat(path, info);
}

int FileSystem::Rename(const char* from, const char* to) {
    Step();
    return std::rename(from, to);
}

int FileSystem::Exchange(const char* a, const char* b) {
    Step();
#if defined(__linux__) && defined(SYS_renameat2)
    // The kernel's flag for swapping instead of replacing; both names must exist. AT_FDCWD
    // resolves relative paths from the working directory, as the other calls do.
    constexpr unsigned kRenameExchange = 1 << 1;
    return int(syscall(SYS_renameat2, AT_FDCWD, a, AT_FDCWD, b, kRenameExchange));
#else
    (void)a;
    (void)b;
    // Reported like a kernel without the call, so callers handle both cases in one way.
    errno = ENOSYS;
    return -1;
#endif
}

int FileSystem::Unlink(const char* path) {
    Step();
    return ::unlink(path);
}

int FileSystem::RemoveDirectory(const char* path) {
    Step();
    return ::rmdir(path);
}

int FileSystem::MakeDirectory(const char* path, mode_t mode) {
    Step();
    return ::mkdir(path, mode);
}

void FileSystem::KillAtCall(long call) {
    g_killAt = call;
    g_calls = 0;
}

FileSystem& FileSystem::Current() {
    return g_current ? *g_current : System();
}

// A test keeps the returned pointer and installs it again when done, which lets scopes nest.
FileSystem* FileSystem::Install(FileSystem* fileSystem) {
    FileSystem* previous = g_current;
    g_current = fileSystem;
    return previous;
}
