#pragma once
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "persistence/FileSystem.h"

namespace test {

// The system's file calls, each one counted and logged, with failures injected where a test
// asks: the call with a given number fails with an errno (or writes only half), or every call
// from a given number on fails as if the game had been killed there (nothing more reaches the
// disk). Installed for its lifetime.
class FaultyFileSystem final : public FileSystem {
public:
    enum class Op {
        Open,
        Close,
        Read,
        Write,
        Truncate,
        Sync,
        Stat,
        Rename,
        Exchange,
        Unlink,
        Other
    };
    struct Call {
        Op op;
        std::string path;  // the first path; for calls on a descriptor, the one it was opened with
    };

    FaultyFileSystem();
    ~FaultyFileSystem() override;

    // The call numbered `index` (0 = the first after installing) fails with `error`; for a
    // write, `shortWrite` makes it write half its bytes instead.
    void FailCall(int index, int error, bool shortWrite = false);
    // Every call of this kind whose path (for calls on a descriptor: the path it was opened
    // with) ends with `pathEnd` fails with `error`, `times` times (-1 for always).
    void FailOp(Op op, int error, const std::string& pathEnd = "", int times = -1);
    // Every call from `index` on fails, changing nothing.
    void DieAt(int index) { m_deadFrom = index; }

    const std::vector<Call>& Calls() const { return m_calls; }
    int Count(Op op) const;

    int Open(const char* path, int flags, mode_t mode) override;
    int Close(int fd) override;
    ssize_t PRead(int fd, void* buffer, std::size_t size, off_t offset) override;
    ssize_t PWrite(int fd, const void* buffer, std::size_t size, off_t offset) override;
    int FTruncate(int fd, off_t size) override;
    int FSync(int fd) override;
    int FDataSync(int fd) override;
    int FStat(int fd, struct stat* info) override;
    int LStat(const char* path, struct stat* info) override;
    int Rename(const char* from, const char* to) override;
    int Exchange(const char* a, const char* b) override;
    int Unlink(const char* path) override;
    int RemoveDirectory(const char* path) override;
    int MakeDirectory(const char* path, mode_t mode) override;

private:
    struct OpFailure {
        Op op;
        int error;
        std::string pathPart;
        int times;
    };
    // Logs the call; true (errno set) when it is to fail.
    bool Fails(Op op, const char* path, bool* shortWrite = nullptr);
    bool Fails(Op op, int fd, bool* shortWrite = nullptr);

    FileSystem* m_previous;
    std::vector<Call> m_calls;
    int m_failIndex = -1, m_failError = 0;
    bool m_failShort = false;
    int m_deadFrom = -1;
    std::vector<OpFailure> m_opFailures;
    std::map<int, std::string> m_paths;  // open descriptors
};

}  // namespace test
