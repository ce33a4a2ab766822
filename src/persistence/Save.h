#pragma once
// Save: the game's three kinds of save file, and what was read from them, held for the whole
// process.
//
//   data.svgm                 the game save (GameSaveData: the player's snapshot and the
//                             settings store), written every frame by the game controller;
//   pm_data.svgm              the play-machine save (PlayMachineData);
//   ImprovableItemsData.svgm  the data save of the room's furniture states (LoadData/SaveData
//                             with T = ImprovableItemsData; a data save is named after its type);
//
// all in "<persistent data directory>/.gamefiles", each one stream of the .NET binary format.
//
// The game controller calls SaveGame(*this): GameController implements GameSaveSource (its
// droppings count, its inventory's money, food stock and pets, its night switch), and the save
// snapshot is built from that. Saves made when the application is paused or quits pass
// Durability::Device, which also flushes the file to the device; the every-frame saves do not,
// which keeps them within a few microseconds.
//
// The game save and the play-machine save are held in memory from their first successful read
// or their first write on, and their files are not read again; a data save's record is held
// from its first successful read on. Each file is read at most once per process: the first load
// decides (loaded, missing, broken or unreadable) and every later load gets that same answer
// until the game writes the file. A broken or unreadable file is moved aside to
// "<name>.svgm.broken" before anything could write over it (an unreadable one that cannot be
// moved is not written at all in that run); when the spare copy kept beside the save (the save
// before the last) is whole, it is loaded instead, with a warning. Every file ends with a
// check (SaveTrailer) so that a torn file is found broken.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/GameSaveData.h"
#include "persistence/GameSaveSource.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Prefs.h"

class Save {
public:
    enum class Durability {
        Frame,   // survives the game being killed; the every-frame saves
        Device,  // also flushed to the device: survives a power cut; pause and quit
    };

    // The settings store in use; first loads the game save so that its store is the one used.
    static std::shared_ptr<::Prefs> Prefs();

    // Writes the game save: a new snapshot of the running game and the settings store in use,
    // held as the game save from now on.
    static void SaveGame(const GameSaveSource& playerController,
                         Durability durability = Durability::Frame);
    // The held game save; else the one read from data.svgm; else nothing.
    static std::shared_ptr<GameSaveData> LoadGame();

    // Holds `data` as the play-machine record and writes it to pm_data.svgm.
    static void SavePlayMachine(std::shared_ptr<PlayMachineData> data,
                                Durability durability = Durability::Frame);
    // The held play-machine record; else the one read from pm_data.svgm; else nothing.
    static std::shared_ptr<PlayMachineData> LoadPlayMachine();

    // Writes the data save named after T (always flushed to the device: it changes rarely).
    template <typename T>
    static void SaveData(const T& data);
    // The record held for T; else the one read from T's data save; else nothing.
    template <typename T>
    static std::shared_ptr<T> LoadData();

    // Replaces any other file the game writes (the notification schedule) the way the saves
    // are replaced: crash-safe, links never followed, flushed to the device. The game installs
    // it as the engine's FileWriter at start.
    static bool ReplaceFile(const std::string& path, std::string_view content, std::string& error);

    // Takes the data directory for this process (a lock file in the saves directory, held
    // until the process ends), so that a second game on it cannot write over this one's
    // saves. False, with the reason, when another process holds it.
    static bool LockSavesDirectory(std::string& error);

    // Creates the saves directory when it is missing; false after an input/output failure.
    static bool CheckSavesDirectory();

    // "<persistent data directory>/.gamefiles".
    static const std::string& savesDirName();
    // The path of the save file with this base name.
    static std::string SavePath(std::string_view baseName);
    static constexpr const char* gameDataPath = "data";
    static constexpr const char* playMachineDataPath = "pm_data";

    // True once after a save file was found broken or unreadable and no whole spare could
    // stand in for it, so that the game tells the player; false after that.
    static bool TakeLostSaveNotice();

    // Forgets everything held, so that the next use starts as a new process would (and reads
    // the persistent data directory again). For tests and tools.
    static void Reset();
};

class ImprovableItemsData;
template <>
void Save::SaveData<ImprovableItemsData>(const ImprovableItemsData& data);
template <>
std::shared_ptr<ImprovableItemsData> Save::LoadData<ImprovableItemsData>();
