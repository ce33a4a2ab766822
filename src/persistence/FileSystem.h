#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

// Every call the save files make to the file system, in one place, so that tests can make any
// of them fail (an I/O error, a full disk, a refused permission, a short write) and check that
// no save is lost. The game uses the system's calls; a test installs its own for a scope.
// Each call answers as the system call does: -1 (or a short count) with errno set.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Close(int fd);
    virtual ssize_t PRead(int fd, void* buffer, std::size_t size, off_t offset);
    virtual ssize_t PWrite(int fd, const void* buffer, std::size_t size, off_t offset);
    virtual int FTruncate(int fd, off_t size);
    virtual int FSync(int fd);
    // The file's content to the device, without its times and other details of no use to a reader.
    virtual int FDataSync(int fd);
    virtual int FStat(int fd, struct stat* info);
    virtual int LStat(const char* path, struct stat* info);
    virtual int Rename(const char* from, const char* to);
    // Swaps two names in one atomic step (EINVAL or ENOSYS where the file system cannot).
    virtual int Exchange(const char* a, const char* b);
    virtual int Unlink(const char* path);
    virtual int RemoveDirectory(const char* path);
    virtual int MakeDirectory(const char* path, mode_t mode);

    // The file system in use: the system's, unless a test has installed another.
    static FileSystem& Current();
    // Installs `fileSystem` (nullptr: the system's again); returns the one installed before.
    static FileSystem* Install(FileSystem* fileSystem);
    // For the kill test of the whole game: the system's file calls are counted from now on,
    // and the process kills itself (SIGKILL) as the call numbered `call` (0 the first) begins.
    static void KillAtCall(long call);
};
