#pragma once
#include <string>

namespace engine {

// Where the game reads its assets and keeps its files.
class Paths {
public:
    // The application's private, persistent data directory (saves live below it).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The folder of content assets (JSON, art, fonts, sounds).
    static const std::string& AssetsPath();
    static void SetAssetsPath(std::string path);
};

}  // namespace engine
