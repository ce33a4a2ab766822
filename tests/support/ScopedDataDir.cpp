/*
 * Resets the save code at both ends, while the directory member is alive.
 */
#include "support/ScopedDataDir.h"

#include "engine/Paths.h"
#include "persistence/Save.h"

ScopedDataDir::ScopedDataDir() {
    engine::Paths::SetPersistentDataPath(m_path);
    Save::Reset();
}

ScopedDataDir::~ScopedDataDir() {
    Save::Reset();
}
