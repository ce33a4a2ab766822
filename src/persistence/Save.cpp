// Placeholder until the save files land: nothing is read or written yet.
#include "persistence/Save.h"

std::shared_ptr<GameSaveData> Save::LoadGame() {
    return nullptr;
}
void Save::SaveGame(const GameController&, bool) {}
