#pragma once
#include <string>

namespace engine {

// What the engine is told of the game it runs, by the program's main: the engine names no game.
struct GameInfo {
    std::string title;         // the window's title
    std::string organisation;  // the per-user data folder is ORGANISATION/FOLDER (SDL's pref path)
    std::string dataFolder;
    std::string defaultScene;  // started unless --scene names another
    std::string logName;       // the log file in the data directory, without ".log"
};

}  // namespace engine
