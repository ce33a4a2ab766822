/*
 * Holds two process-wide folder strings; the getters return references to them, so a reference
 * kept by a caller sees any later set.
 */
#include "engine/Paths.h"

namespace engine {

namespace {
std::string g_dataPath = ".";
std::string g_assetsPath = QUILLO_DEFAULT_ASSETS;
}  // namespace

const std::string& Paths::PersistentDataPath() {
    return g_dataPath;
}
void Paths::SetPersistentDataPath(std::string path) {
    g_dataPath = std::move(path);
}
const std::string& Paths::AssetsPath() {
    return g_assetsPath;
}
void Paths::SetAssetsPath(std::string path) {
    g_assetsPath = std::move(path);
}

}  // namespace engine
