#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "persistence/GameSaveSource.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/PlayMachineData.h"
#include "support/TempDataDir.h"

namespace test {

// The running game as the game controller would hand it to Save::SaveGame.
class FakeGame final : public GameSaveSource {
public:
    std::int32_t gold = 1000, gems = 50, pooAmount = 0, dailyLoginsStreek = 0;
    double lastDailyRewardTimestamp = 0;
    bool isSleepingTime = false;
    FoodStock foods;
    PetStore pets;

    std::int32_t Gold() const override { return gold; }
    std::int32_t Gems() const override { return gems; }
    std::int32_t PooAmount() const override { return pooAmount; }
    double LastDailyRewardTimestamp() const override { return lastDailyRewardTimestamp; }
    std::int32_t DailyLoginsStreek() const override { return dailyLoginsStreek; }
    bool IsSleepingTime() const override { return isSleepingTime; }
    const FoodStock& FoodInventory() const override { return foods; }
    const PetStore& PetsInventory() const override { return pets; }

    // Adopts a pet with a given ID and deadlines derived from it.
    std::shared_ptr<PetData> AddPet(const std::string& species, const std::string& name, double id);
};

// A game of `petCount` pets and a few foods, all values derived from `seed`.
FakeGame MakeGame(int petCount, std::uint32_t seed);
// A room record of `itemCount` entries with every state.
ImprovableItemsData MakeRoom(int itemCount);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace test
