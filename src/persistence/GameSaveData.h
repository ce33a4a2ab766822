#pragma once
#include <memory>

#include "persistence/PlayerData.h"
#include "persistence/Prefs.h"

// The root of the game save data.svgm: the player's snapshot and the settings store in use
// (the same store, shared, not a copy).
class GameSaveData {
public:
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<Prefs> prefs;

    bool operator==(const GameSaveData& other) const;
};
