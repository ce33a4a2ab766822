#include "persistence/Save.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "persistence/SafeFile.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveEncoder.h"
#include "persistence/nrbf/FormatError.h"
#include "room/ImprovableItemsData.h"

namespace {

// Everything Save holds for the process.
struct SaveState {
    std::string savesDirName;
    std::shared_ptr<GameSaveData> saveGameData;
    std::shared_ptr<PlayMachineData> loadedPlayMachineData;
    std::shared_ptr<Prefs> prefs;
    std::map<std::string, std::shared_ptr<void>, std::less<>> dataForType;
    std::map<std::string, SafeFile, std::less<>> files;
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

// What reading one save file gave.
struct Loaded {
    enum class Status { Missing, Loaded, Broken } status = Status::Missing;
    SaveDecoder::Result result;
    std::string reason;
    bool wrongKind = false;  // a whole file, of another kind of save
};

bool DecodeAs(const std::vector<std::uint8_t>& bytes, SaveKind kind, Loaded& loaded) {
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

// Loads the spare instead of a broken file, when the spare is a whole save of the same kind.
bool RecoverFromSpare(SafeFile& file, SaveKind kind, Loaded& loaded) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    Loaded spare;
    if (!file.SpareExists() || !SafeFile::ReadAll(file.SparePath(), bytes, error) ||
        !DecodeAs(bytes, kind, spare))
        return false;
    engine::Log::Warning("[WAR] Savings broken, the spare copy is loaded instead: " +
                         file.SparePath() + "\n" + loaded.reason);
    if (!file.PromoteSpare(error)) engine::Log::Error("[ERR] Save: " + error);
    loaded.result = std::move(spare.result);
    loaded.status = Loaded::Status::Loaded;
    return true;
}

Loaded LoadFile(std::string_view baseName, SaveKind kind) {
    SafeFile& file = FileFor(baseName);
    Loaded loaded;
    if (!file.Exists()) return loaded;
    std::vector<std::uint8_t> bytes;
    if (!SafeFile::ReadAll(file.Path(), bytes, loaded.reason)) {
        loaded.status = Loaded::Status::Broken;
        RecoverFromSpare(file, kind, loaded);
        return loaded;
    }
    if (DecodeAs(bytes, kind, loaded)) {
        loaded.status = Loaded::Status::Loaded;
        for (const std::string& note : loaded.result.notes)
            engine::Log::Warning("[WAR] Save: " + file.Path() + ": " + note);
        return loaded;
    }
    loaded.status = Loaded::Status::Broken;
    std::string error;
    if (!file.KeepBroken(bytes, error)) engine::Log::Error("[ERR] Save: " + error);
    RecoverFromSpare(file, kind, loaded);
    return loaded;
}

bool Write(std::string_view baseName, std::span<const std::uint8_t> bytes,
           Save::Durability durability, std::string& error) {
    return FileFor(baseName).Replace(bytes, durability == Save::Durability::Device, error);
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
    Loaded loaded = LoadFile(gameDataPath, SaveKind::Game);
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
    std::shared_ptr<GameSaveData> save = std::move(loaded.result.game);
    state.prefs = save->prefs ? save->prefs : std::make_shared<::Prefs>();
    save->prefs = state.prefs;
    state.saveGameData = save;
    return save;
}

void Save::SaveGame(const GameSaveSource& playerController, Durability durability) {
    CheckSavesDirectory();
    SaveState& state = State();
    std::string error;
    try {
        EnsurePrefs();
        std::shared_ptr<GameSaveData> save = SnapshotTarget();
        save->playerData->Assign(playerController);
        save->prefs = state.prefs;
        state.saveGameData = std::move(save);
        if (Write(gameDataPath, state.encoder.Encode(*state.saveGameData), durability, error))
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
    Loaded loaded = LoadFile(playMachineDataPath, SaveKind::PlayMachine);
    if (loaded.status == Loaded::Status::Missing) {
        engine::Log::Info("No savings found");
        return nullptr;
    }
    if (loaded.status == Loaded::Status::Broken) {
        // A whole save of another kind is not a format error: nothing is held, quietly.
        if (!loaded.wrongKind) engine::Log::Info("Savings broken\n" + loaded.reason);
        return nullptr;
    }
    state.loadedPlayMachineData = std::move(loaded.result.playMachine);
    return state.loadedPlayMachineData;
}

void Save::SavePlayMachine(std::shared_ptr<PlayMachineData> data, Durability durability) {
    CheckSavesDirectory();
    SaveState& state = State();
    state.loadedPlayMachineData = std::move(data);
    std::string error = "there is no play-machine record to write";
    try {
        if (state.loadedPlayMachineData &&
            Write(playMachineDataPath, state.encoder.Encode(*state.loadedPlayMachineData),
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
        written = Write(name, State().encoder.Encode(data), Durability::Device, error);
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
    Loaded loaded = LoadFile(name, SaveKind::Items);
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
    std::shared_ptr<ImprovableItemsData> data =
        std::move(loaded.result.items);  // nothing for another kind
    engine::Log::Info("[LOG] SaveUtil.LoadData<" + name + "> File loaded:\n" + path);
    state.dataForType[name] = data;
    return data;
}
