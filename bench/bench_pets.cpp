// One frame of the main scene's game logic with its pets, no drawing: every pet's needs, sleep,
// age, droppings, walking on the physics step with the trigger contacts that keep pets apart,
// the speech bubbles, the pets manager, and the game save the game controller writes every
// frame. The wall clock is fake and the randomness seeded, so every run is the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchScene.h"
#include "controllers/GameController.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "pets/PetsManager.h"

namespace {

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
    bench::MainScene main("quillo-bench-pets");
    InventoryController& inventory = *GameController::_->Inventory();
    AdoptPets(inventory, pets, bench::kNoon);
    for (int i = 0; i < 120; ++i) {  // placed, started, droppings shown
        if (i == 1) PlaceEveryPet(inventory);
        main.Tick();
    }
    const long before = bench::AllocationCount();
    for (auto _ : state)
        main.Tick();
    state.counters["pets"] = pets;
    state.counters["in_room"] = double(GameController::_->Pets()->petsOnScene.size());
    state.counters["allocs_per_frame"] =
        double(bench::AllocationCount() - before) / double(state.iterations());
}
// The same frames for every build: a frame costs more the longer the room has run, since the
// pets go on leaving droppings (each one more object in the trigger contacts), so a count of
// frames that followed the speed of the build would measure a faster build on a fuller room.
BENCHMARK(BM_MainSceneFrameWithPets)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWithPets)
    ->Arg(25)
    ->Arg(50)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrameWithPets)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
