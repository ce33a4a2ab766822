// One frame of the main scene's game logic with its pets, no drawing: every pet's needs, sleep,
// age, droppings, walking on the physics step with the trigger contacts that keep pets apart,
// the speech bubbles, the pets manager, and the game save the game controller writes every
// frame. The wall clock is fake and the randomness seeded, so every run is the same.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "controllers/GameController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "persistence/Save.h"
#include "pets/PetsManager.h"
#include "platform/NotificationService.h"
#include "scenes/GameScenes.h"

namespace {

constexpr double kNoon = 1766491200.0;  // 2025-12-23 12:00 UTC
const char* kSpecies[] = {"BlackCat", "TabbyCat",  "BengalCat",
                          "ShibaDog", "PoodleDog", "RetrieverDog"};

// Pets in every state a room sees: fed or hungry, happy or bored, some about to drop.
void AdoptPets(InventoryController& inventory, int count, double now) {
    for (int i = 0; i < count; ++i) {
        auto pet = std::make_shared<PetData>(kSpecies[i % 6], "Pet" + std::to_string(i), i % 2);
        pet->ID = now - 86400 + i;
        pet->DateOfBirthTimestamp = now - 86400.0 * (i % 5);
        pet->SatedTillTimestamp = now + 600.0 * (i % 30) - 3600;
        pet->AliveTillTimestamp = pet->SatedTillTimestamp + 90000;
        pet->HappinesTillTimestamp = now + 900.0 * (i % 20);
        pet->ClearTillTimestamp = now + 1200.0 * (i % 25);
        pet->LastPooTimestamp = now - 3000.0 - 40.0 * i;
        inventory.petsInventory.emplace(pet->ID, pet);
    }
}

// The room places at most PetsManager::kMaxPetsInRoom pets; the benchmark stands the others in
// the room too, as the pets manager would, so that the frame's cost is measured per pet placed.
void PlaceEveryPet(InventoryController& inventory) {
    PetsManager& manager = *GameController::_->Pets();
    for (const auto& [id, record] : inventory.petsInventory) {
        if (manager.FindPlaced(record.get())) continue;
        if (PetController* pet = manager.AddPetToScene(record))
            manager.petsOnScene.push_back({record, pet});
    }
}

void BM_MainSceneFrameWithPets(benchmark::State& state) {
    const int pets = int(state.range(0));
    auto dir = std::filesystem::temp_directory_path() / "quillo-bench-pets";
    std::filesystem::remove_all(dir);
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::Log::SetQuiet(true);
    engine::ScopedFakeClock clock(kNoon);
    engine::Random::InitState(11);
    engine::Time::Reset();
    Save::Reset();
    platform::NotificationService::Set(nullptr);
    RegisterGameScenes();
    engine::SceneManager::LoadSceneNow("BaseScene");
    InventoryController& inventory = *GameController::_->Inventory();
    AdoptPets(inventory, pets, kNoon);
    for (int i = 0; i < 120; ++i) {  // placed, started, droppings shown
        if (i == 1) PlaceEveryPet(inventory);
        clock->Advance(1.0 / 60);
        engine::SceneManager::Tick(1.0f / 60);
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine::SceneManager::Tick(1.0f / 60);
    }
    state.counters["pets"] = pets;
    state.counters["in_room"] = double(GameController::_->Pets()->petsOnScene.size());
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
    engine::SceneManager::Shutdown();
    platform::NotificationService::Set(nullptr);
    Save::Reset();
    engine::Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainSceneFrameWithPets)
    ->Arg(1)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
