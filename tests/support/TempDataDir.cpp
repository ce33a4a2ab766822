/*
 * Points the game's persistent data path at a scratch folder for the object's lifetime, then
 * restores the earlier path.
 */
#include "support/TempDataDir.h"

#include "engine/Paths.h"
#include "persistence/Save.h"

namespace test {

TempDataDir::TempDataDir() : m_previousDataPath(engine::Paths::PersistentDataPath()) {
    engine::Paths::SetPersistentDataPath(Path().string());
    Save::Reset();
}

TempDataDir::~TempDataDir() {
    Save::Reset();
    engine::Paths::SetPersistentDataPath(m_previousDataPath);
}

}  // namespace test
