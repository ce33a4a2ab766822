#pragma once
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A save file replaced crash-safely and cheaply. Beside the file lives a spare ("<file>.spare"):
// a save writes the new content over the spare in place (truncating only when it shrinks) and
// then swaps the two names in one atomic step, so the file is at every moment a whole save,
// the new one or the one before, and the spare keeps the one before. Overwriting in place
// reuses the spare's blocks, which is far cheaper than creating and freeing a file per save.
// Both files are kept open between saves (a file that lost its name, replaced or removed
// behind our back, is opened anew by name).
// Where the system cannot swap names, the spare is renamed over the file instead (a new spare
// is then written at each save). A durable replacement also flushes the content to the device
// before the swap and the directory after it.
class SafeFile {
public:
    enum class Method {
        Swap,        // swap names where the system can (the fallback is used where it cannot)
        RenameOnly,  // always the fallback: a new spare renamed over the file
    };
    explicit SafeFile(std::string path, Method method = Method::Swap);
    ~SafeFile();
    SafeFile(SafeFile&& other) noexcept;
    SafeFile& operator=(SafeFile&&) = delete;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& SparePath() const { return m_spare; }
    std::string BrokenPath() const { return m_path + ".broken"; }

    // Makes `bytes` the file's content; false with the reason in `error`.
    bool Replace(std::span<const std::uint8_t> bytes, bool durable, std::string& error);
    // Makes the spare the file (when the file was found broken and the spare whole).
    bool PromoteSpare(std::string& error);
    // Keeps a copy of a broken file's bytes beside it, replacing an older copy.
    bool KeepBroken(std::span<const std::uint8_t> bytes, std::string& error) const;

    bool Exists() const;
    bool SpareExists() const;
    // Reads a whole file; false with the reason for a file that cannot be read or is larger
    // than any save.
    static bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                        std::string& error);
    static constexpr std::size_t kMaxFileSize = 64 << 20;

private:
    bool OpenSpare(std::string& error, off_t& size);
    bool WriteSpare(std::span<const std::uint8_t> bytes, bool durable, std::string& error);
    bool Swap(std::string& error);
    bool SyncDirectory(std::string& error) const;
    void CloseFiles();

    std::string m_path;
    std::string m_spare;
    std::string m_directory;
    bool m_canExchange = true;
    int m_spareFd = -1;  // the file the spare's name leads to
    int m_fileFd = -1;   // the file the save's name leads to, the next spare
};
