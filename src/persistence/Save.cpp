#include "persistence/Save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "persistence/FileSystem.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/SafeFile.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/SaveTrailer.h"
#include "persistence/nrbf/FormatError.h"

namespace {

// What reading one save file gave. Made once per process and file: every later load of that
// file gets the same answer, until the game writes the file itself.
struct Loaded {
    enum class Status { Missing, Loaded, Broken, Unreadable } status = Status::Missing;
    SaveDecoder::Result result;
    std::string reason;
    bool wrongKind = false;  // a whole file, of another kind of save
};

// Everything Save holds for the process.
struct SaveState {
    std::string savesDirName;
    std::shared_ptr<GameSaveData> saveGameData;
    std::shared_ptr<PlayMachineData> loadedPlayMachineData;
    std::shared_ptr<Prefs> prefs;
    std::map<std::string, std::shared_ptr<void>, std::less<>> dataForType;
    std::map<std::string, SafeFile, std::less<>> files;
    std::map<std::string, Loaded, std::less<>> decisions;
    std::map<std::string, SafeFile, std::less<>> otherFiles;  // by full path
    std::set<std::string, std::less<>> held;  // files that could not be read nor moved aside
    bool trouble = false;                     // a save was lost to a broken or unreadable file
    // The saves directory was there at the last every-frame save, so the next does not look.
    bool directoryFound = false;
    // One encoder for each save written every frame, so that each is written over its own
    // last bytes; one for the data saves.
    SaveEncoder gameEncoder;
    SaveEncoder playMachineEncoder;
    SaveEncoder encoder;
};

std::unique_ptr<SaveState> g_state;

SaveState& State() {
    if (!g_state) {
        g_state = std::make_unique<SaveState>();
        g_state->savesDirName = engine::Paths::PersistentDataPath() + "/.gamefiles";
    }
    return *g_state;
}

SafeFile& FileFor(std::string_view baseName) {
    auto& files = State().files;
    auto found = files.find(baseName);
    if (found == files.end())
        found = files.emplace(std::string(baseName), SafeFile(Save::SavePath(baseName))).first;
    return found->second;
}

void EnsurePrefs() {
    if (!State().prefs) State().prefs = std::make_shared<Prefs>();
}

bool DecodeAs(std::span<const std::uint8_t> bytes, SaveKind kind, Loaded& loaded) {
    try {
        loaded.result = SaveDecoder::Decode(bytes);
    } catch (const nrbf::FormatError& error) {
        loaded.reason = error.what();
        return false;
    }
    if (loaded.result.kind == kind) return true;
    loaded.wrongKind = true;
    loaded.reason = std::string("the root object is a ") + SaveKindClassName(loaded.result.kind) +
                    ", not a " + SaveKindClassName(kind);
    return false;
}

void LogNotes(const std::string& path, const SaveDecoder::Result& result) {
    for (const std::string& note : result.notes)
        engine::Log::Warning("[WAR] Save: " + path + ": " + note);
}

// Loads the spare in place of a file that is broken, unreadable or gone, when the spare is a
// whole save of the same kind. The spare is left where it is: the next save goes to the file.
bool RecoverFromSpare(SafeFile& file, SaveKind kind, Loaded& loaded) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    Loaded spare;
    if (SafeFile::ReadAll(file.SparePath(), bytes, error) != SafeFile::ReadStatus::Read ||
        !DecodeAs(bytes, kind, spare))
        return false;
    engine::Log::Warning("[WAR] Savings broken, the spare copy is loaded instead: " +
                         file.SparePath() + "\n" + loaded.reason);
    LogNotes(file.SparePath(), spare.result);
    loaded.result = std::move(spare.result);
    loaded.status = Loaded::Status::Loaded;
    return true;
}

// Keeps a broken or unreadable file as "<file>.broken" (renamed, so never copied, and only
// once: this runs once per process and file). When it cannot be moved, an unreadable file is
// protected by holding its saves for the rest of the run; a broken one is copied.
void KeepAside(SafeFile& file, std::span<const std::uint8_t> bytes, bool readable) {
    std::string error;
    if (file.MoveAside(error)) {
        engine::Log::Warning("[WAR] Save: the file is kept as " + file.BrokenPath());
        return;
    }
    engine::Log::Error("[ERR] Save: " + error);
    if (readable) {
        SafeFile broken(file.BrokenPath());
        if (!broken.Replace(bytes, false, error)) engine::Log::Error("[ERR] Save: " + error);
        return;
    }
    engine::Log::Error("[ERR] Save: " + file.Path() +
                       " cannot be read nor moved aside: its saves are held until the next run");
    State().held.insert(file.Path());
}

Loaded ReadFile(std::string_view baseName, SaveKind kind) {
    SafeFile& file = FileFor(baseName);
    Loaded loaded;
    std::vector<std::uint8_t> bytes;
    SafeFile::ReadStatus read = SafeFile::ReadStatus::Missing;
    // A read that fails may pass: it is tried again twice before the file counts as unreadable.
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (SafeFile::Find(file.Path(), loaded.reason)) {
            case SafeFile::Presence::Absent:
                read = SafeFile::ReadStatus::Missing;
                break;
            case SafeFile::Presence::Unknown:
                read = SafeFile::ReadStatus::Failed;
                break;
            case SafeFile::Presence::Present:
                read = SafeFile::ReadAll(file.Path(), bytes, loaded.reason);
                break;
        }
        if (read != SafeFile::ReadStatus::Failed) break;
    }
    if (read == SafeFile::ReadStatus::Missing) {
        // A save interrupted between its two renames leaves only the spare.
        loaded.reason = "no file " + file.Path();
        if (!RecoverFromSpare(file, kind, loaded)) loaded.status = Loaded::Status::Missing;
        return loaded;
    }
    if (read == SafeFile::ReadStatus::Failed) {
        // Cannot read is neither broken nor absent: the file is kept, untouched.
        loaded.status = Loaded::Status::Unreadable;
        engine::Log::Error("[ERR] Save: cannot read the save: " + loaded.reason);
        KeepAside(file, bytes, false);
        if (!RecoverFromSpare(file, kind, loaded)) State().trouble = true;
        return loaded;
    }
    if (DecodeAs(bytes, kind, loaded)) {
        loaded.status = Loaded::Status::Loaded;
        LogNotes(file.Path(), loaded.result);
        return loaded;
    }
    loaded.status = Loaded::Status::Broken;
    KeepAside(file, bytes, true);
    if (!RecoverFromSpare(file, kind, loaded)) State().trouble = true;
    return loaded;
}

const Loaded& LoadFile(std::string_view baseName, SaveKind kind) {
    auto& decisions = State().decisions;
    auto found = decisions.find(baseName);
    if (found == decisions.end())
        found = decisions.emplace(std::string(baseName), ReadFile(baseName, kind)).first;
    return found->second;
}

bool Write(std::string_view baseName, std::span<const std::uint8_t> bytes,
           Save::Durability durability, std::string& error) {
    SafeFile& file = FileFor(baseName);
    // A file that could not be read nor moved aside is not written over in this run (said
    // once, when it was found).
    if (State().held.contains(file.Path())) return true;
    if (bytes.size() + SaveTrailer::kSize > SafeFile::kMaxFileSize) {
        error = "the save would take " + std::to_string(bytes.size()) +
                " bytes, more than the game reads back";
        return false;
    }
    const SaveTrailer::Bytes trailer = SaveTrailer::For(bytes);
    if (!file.Replace(bytes, trailer, durability == Save::Durability::Device, error)) return false;
    if (auto decided = State().decisions.find(baseName); decided != State().decisions.end())
        State().decisions.erase(decided);  // the file is the game's own now
    return true;
}

// Whether the file holds these bytes already and they are on the device: a record saved again
// unchanged (the room's, written whenever the room is built) then leaves its file as it is,
// with no write and no swap, only a flush of its content should a tool have written it without
// one (its times, changed by the reading, need no flush).
bool AlreadyOnDevice(std::string_view baseName, std::span<const std::uint8_t> bytes) {
    SafeFile& file = FileFor(baseName);
    if (State().held.contains(file.Path())) return false;
    const SaveTrailer::Bytes trailer = SaveTrailer::For(bytes);
    std::vector<std::uint8_t> held;
    std::string reason;
    if (SafeFile::ReadAll(file.Path(), held, reason) != SafeFile::ReadStatus::Read ||
        held.size() != bytes.size() + trailer.size() ||
        !std::equal(bytes.begin(), bytes.end(), held.begin()) ||
        !std::equal(trailer.begin(), trailer.end(), held.begin() + std::ptrdiff_t(bytes.size())))
        return false;
    FileSystem& fs = FileSystem::Current();
    const int fd = fs.Open(file.Path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool flushed = fs.FDataSync(fd) == 0;
    fs.Close(fd);
    return flushed;
}

bool SavesDirectoryMissing() {
    struct stat info {};
    return stat(State().savesDirName.c_str(), &info) != 0 || !S_ISDIR(info.st_mode);
}

// An every-frame save. It looks for the saves directory (making it when it is missing) only
// until a save has gone through; after that a save looks only when it failed, and when the
// directory was gone (a player clearing the game's files), makes it and writes once more. So
// the save is written just as when it looks every time, one system call cheaper.
bool WriteEveryFrame(std::string_view baseName, std::span<const std::uint8_t> bytes,
                     Save::Durability durability, std::string& error) {
    SaveState& state = State();
    const bool looked = !state.directoryFound;
    if (looked) Save::CheckSavesDirectory();
    state.directoryFound = Write(baseName, bytes, durability, error);
    if (state.directoryFound || looked || !SavesDirectoryMissing()) return state.directoryFound;
    if (!Save::CheckSavesDirectory()) return false;
    error.clear();
    state.directoryFound = Write(baseName, bytes, durability, error);
    return state.directoryFound;
}

// The snapshot to fill: the held one when nobody else holds it (refilling it cannot be seen),
// else a new one.
std::shared_ptr<GameSaveData> SnapshotTarget() {
    std::shared_ptr<GameSaveData>& held = State().saveGameData;
    if (held && held.use_count() == 1 && held->playerData && held->playerData.use_count() == 1)
        return held;
    auto save = std::make_shared<GameSaveData>();
    save->playerData = std::make_shared<PlayerData>();
    return save;
}

}  // namespace

const std::string& Save::savesDirName() {
    return State().savesDirName;
}

std::string Save::SavePath(std::string_view baseName) {
    return State().savesDirName + "/" + std::string(baseName) + ".svgm";
}

bool Save::ReplaceFile(const std::string& path, std::string_view content, std::string& error) {
    auto& files = State().otherFiles;
    auto found = files.find(path);
    if (found == files.end()) found = files.emplace(path, SafeFile(path)).first;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    return found->second.Replace({bytes, content.size()}, true, error);
}

bool Save::LockSavesDirectory(std::string& error) {
    static int lockFd = -1;  // held, with its lock, until the process ends
    if (lockFd >= 0) return true;
    CheckSavesDirectory();
    const std::string path = savesDirName() + "/.lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another game is running on " + savesDirName()
                                     : "cannot lock " + path + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    lockFd = fd;
    return true;
}

bool Save::TakeLostSaveNotice() {
    return std::exchange(State().trouble, false);
}

void Save::Reset() {
    g_state.reset();
}

bool Save::CheckSavesDirectory() {
    const std::string& directory = State().savesDirName;
    struct stat info {};
    if (stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error && std::filesystem::is_directory(directory, error)) return true;
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    engine::Log::Error("[ERR] CheckSavesDirectory \n" + error.message() + ": " + directory);
    return false;
}

std::shared_ptr<Prefs> Save::Prefs() {
    LoadGame();
    return State().prefs;
}

std::shared_ptr<GameSaveData> Save::LoadGame() {
    SaveState& state = State();
    if (state.saveGameData) return state.saveGameData;
    CheckSavesDirectory();
    const Loaded& loaded = LoadFile(gameDataPath, SaveKind::Game);
    if (loaded.status == Loaded::Status::Missing) {
        engine::Log::Info("No savings found");
        EnsurePrefs();
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Broken) {
        engine::Log::Info("Savings broken\n" + loaded.reason);
        EnsurePrefs();
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Unreadable) {
        EnsurePrefs();
        return nullptr;
    }
    std::shared_ptr<GameSaveData> save = loaded.result.game;
    state.prefs = save->prefs ? save->prefs : std::make_shared<::Prefs>();
    save->prefs = state.prefs;
    state.saveGameData = save;
    return save;
}

void Save::SaveGame(const GameSaveSource& playerController, Durability durability) {
    SaveState& state = State();
    std::string error;
    try {
        EnsurePrefs();
        std::shared_ptr<GameSaveData> save = SnapshotTarget();
        save->playerData->Assign(playerController);
        save->prefs = state.prefs;
        state.saveGameData = std::move(save);
        if (WriteEveryFrame(gameDataPath, state.gameEncoder.Encode(*state.saveGameData), durability,
                            error))
            return;
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    engine::Log::Info("Saving error\n" + error);
}

std::shared_ptr<PlayMachineData> Save::LoadPlayMachine() {
    SaveState& state = State();
    if (state.loadedPlayMachineData) return state.loadedPlayMachineData;
    CheckSavesDirectory();
    const Loaded& loaded = LoadFile(playMachineDataPath, SaveKind::PlayMachine);
    if (loaded.status == Loaded::Status::Missing) {
        engine::Log::Info("No savings found");
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Broken) {
        // A whole save of another kind is not a format error: nothing is held, quietly.
        if (!loaded.wrongKind) engine::Log::Info("Savings broken\n" + loaded.reason);
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Unreadable) return nullptr;
    state.loadedPlayMachineData = loaded.result.playMachine;
    return state.loadedPlayMachineData;
}

void Save::SavePlayMachine(std::shared_ptr<PlayMachineData> data, Durability durability) {
    SaveState& state = State();
    state.loadedPlayMachineData = std::move(data);
    std::string error;  // only a failed save spells out why (every frame saves: no allocation)
    try {
        if (!state.loadedPlayMachineData)
            error = "there is no play-machine record to write";
        else if (WriteEveryFrame(playMachineDataPath,
                                 state.playMachineEncoder.Encode(*state.loadedPlayMachineData),
                                 durability, error))
            return;
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    engine::Log::Info("Saving error\n" + error);
}

template <>
void Save::SaveData<ImprovableItemsData>(const ImprovableItemsData& data) {
    const std::string name = "ImprovableItemsData";
    CheckSavesDirectory();
    std::string error;
    bool written = false;
    try {
        const auto bytes = State().encoder.Encode(data);
        written = AlreadyOnDevice(name, bytes) || Write(name, bytes, Durability::Device, error);
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    if (!written)
        engine::Log::Error("[ERR] SaveUtil.SaveData<" + name + "> Saving error\n" + error);
    engine::Log::Info("[LOG] SaveUtil.SaveData<" + name + "> Saving done:\n" + SavePath(name));
}

template <>
std::shared_ptr<ImprovableItemsData> Save::LoadData<ImprovableItemsData>() {
    const std::string name = "ImprovableItemsData";
    SaveState& state = State();
    auto cached = state.dataForType.find(name);
    if (cached != state.dataForType.end() && cached->second)
        return std::static_pointer_cast<ImprovableItemsData>(cached->second);
    CheckSavesDirectory();
    const std::string path = SavePath(name);
    const Loaded& loaded = LoadFile(name, SaveKind::Items);
    if (loaded.status == Loaded::Status::Missing) {
        engine::Log::Warning("[WAR] SaveUtil.LoadData<" + name + "> No savings found\n" + path);
        state.dataForType.erase(name);
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Broken && !loaded.wrongKind) {
        engine::Log::Error("[ERR] SaveUtil.LoadData<" + name + "> Savings broken\n" +
                           loaded.reason);
        state.dataForType.erase(name);
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Unreadable) {
        state.dataForType.erase(name);
        return nullptr;
    }
    std::shared_ptr<ImprovableItemsData> data = loaded.result.items;  // nothing for another kind
    engine::Log::Info("[LOG] SaveUtil.LoadData<" + name + "> File loaded:\n" + path);
    state.dataForType[name] = data;
    return data;
}
