#pragma once
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A save file replaced crash-safely and cheaply, with an earlier save kept as a spare.
// Three names take turns: the file ("<file>"), its spare ("<file>.spare", an earlier save) and
// a scratch file ("<file>.next"). A save writes the new content over the scratch file in place
// (reusing its blocks, truncating only when it shrinks), then swaps it with the file in one
// atomic step: the scratch name then holds the save before. The spare is brought up to date
// by a second swap, of the scratch file with the spare, at every durable save and at most once a
// second of wall-clock time otherwise (and at once when it is missing or was found changed by
// someone else); the every-frame saves of a game at 60 frames a second so make one swap each,
// not two. So the file is at every moment a whole save (the new one or the one before), and
// the spare is always a whole earlier save: no write ever goes to the file's or the spare's
// name. What a player could lose: when the file itself is found broken and the spare is loaded
// instead, the play of the last second or so of frames (at most a second and a frame before the
// last every-frame save; a pause or a quit brings the spare to the save before it). The spare
// is only read when the file is broken, unreadable or gone. A file this one did not install (one
// found changed by someone else, one left by an earlier run) never becomes the spare.
// A durable replacement also flushes the content to the device before the swaps and the
// directory after them.
// Every open for writing refuses to follow a link and checks that it got a regular file; what
// stands in the scratch file's place otherwise (a link, a directory, a file that cannot be opened)
// is removed and the scratch file made anew. Where the file system cannot swap names (EINVAL,
// ENOSYS), the file is renamed to the spare and the scratch file to the file instead; any other
// failed swap is retried at the next save. All calls go through FileSystem.
class SafeFile {
public:
    enum class Method {
        Swap,        // swap names where the system can (the fallback is used where it cannot)
        RenameOnly,  // always the fallback: the file renamed to the spare, the new one renamed in
    };
    explicit SafeFile(std::string path, Method method = Method::Swap);
    ~SafeFile();
    SafeFile(SafeFile&& other) noexcept;
    SafeFile& operator=(SafeFile&&) = delete;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& SparePath() const { return m_spare; }
    const std::string& ScratchPath() const { return m_scratch; }
    std::string BrokenPath() const { return m_path + ".broken"; }

    // Makes `bytes` followed by `tail` the file's content; false with the reason in `error`.
    bool Replace(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail,
                 bool durable, std::string& error);
    bool Replace(std::span<const std::uint8_t> bytes, bool durable, std::string& error) {
        return Replace(bytes, {}, durable, error);
    }
    // Keeps a broken or unreadable file as "<file>.broken" by renaming it there (its content
    // untouched, never copied); the file's name is then free.
    bool MoveAside(std::string& error);

    // Whether a name exists; Unknown (with the reason) when the system cannot tell.
    enum class Presence { Absent, Present, Unknown };
    static Presence Find(const std::string& path, std::string& error);

    // Reads a whole file: Missing when there is none; Failed with the reason for a file that
    // cannot be read, is no regular file, or is larger than any save.
    enum class ReadStatus { Read, Missing, Failed };
    static ReadStatus ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes,
                              std::string& error);
    static constexpr std::size_t kMaxFileSize = 64 << 20;

    // An open file and which file it is, to tell whether a name still leads to it.
    struct Held {
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };
    // The spare is brought up to date at most this often (wall-clock seconds) by frame saves.
    static constexpr double kSpareInterval = 1.0;

private:
    bool AlreadyHeld(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail);
    bool Holds(const std::string& name, const Held& held, const std::vector<std::uint8_t>& content);
    bool SpareDue(bool durable) const;
    void SpareGiven(bool known, bool durable);
    bool OpenScratch(std::string& error, off_t& size);
    bool WriteScratch(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail,
                      bool durable, std::string& error);
    bool Install(bool durable, std::string& error);
    bool InstallByRenaming(bool durable, std::string& error);
    bool SyncDirectory(std::string& error) const;
    void CloseFiles();

    std::string m_path;
    std::string m_spare;
    std::string m_scratch;
    std::string m_directory;
    bool m_canExchange = true;
    Held m_scratchFd;  // the file the scratch name leads to
    Held m_fileFd;     // the file the save's name leads to
    Held m_spareFd;    // the file the spare's name leads to
    // A save and its tail in one piece, so that the scratch file takes them in one write.
    std::vector<std::uint8_t> m_content;
    std::vector<std::uint8_t> m_installed;     // the content the last replacement installed
    std::vector<std::uint8_t> m_spareContent;  // the content the spare was last given
    std::vector<std::uint8_t> m_readBack;      // what a name's file holds, read back to compare
    double m_spareAt = 0;         // when the spare was last brought up to date (wall clock)
    double m_spareCheckedAt = 0;  // when it was last given or read back whole
    bool m_spareKnown = false;    // m_spareFd holds m_spareContent, brought up to date at m_spareAt
};
