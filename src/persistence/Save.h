#pragma once
// Placeholder of the save API while the save files are being built: the declarations the
// game controller and the inventory call. Replaced by the real module.
#include <memory>
#include <string>
#include <vector>

#include "pets/PetData.h"

class GameController;

class PlayerData {
public:
    int Gold = 0;
    int Diamonds = 0;
    int PooAmount = 0;
    double LastDailyRewardTimestamp = 0;
    int DailyLoginsStreek = 0;
    bool isSleepingTime = false;
    std::vector<std::string> inventoryFoodKeys;
    std::vector<int> inventoryFoodValues;
    std::vector<std::shared_ptr<PetData>> inventoryPets;
};

class GameSaveData {
public:
    std::shared_ptr<PlayerData> playerData;
};

class Save {
public:
    static std::shared_ptr<GameSaveData> LoadGame();
    static void SaveGame(const GameController& controller, bool durable = false);
};
