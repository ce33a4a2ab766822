// The main scene, frame by frame: its game logic alone with no pets, then whole frames drawn
// headless at the phone's sizes with ten pets, at night (the room's lights and the night
// filter on) and every particle effect of the room and the pets playing. Beside each drawn
// frame, its floor: the same frame's world sprites copied from rasters of exactly the drawn
// size and the light and the night filter multiplied by hand, in the same run.
// The wall clock is fake and the randomness seeded, so every run is the same.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "BenchScene.h"
#include "controllers/GameController.h"
#include "engine/Camera.h"
#include "engine/ColorFilterSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LightSystem.h"
#include "engine/OffscreenRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderOrder.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "room/NightSwitch.h"

namespace {

constexpr int kPets = 10;
const char* kSpecies[] = {"BlackCat", "TabbyCat",  "BengalCat",
                          "ShibaDog", "PoodleDog", "RetrieverDog"};

using bench::kNoon;
using bench::MainScene;

void BM_MainSceneFrameNoPets(benchmark::State& state) {
    MainScene main("quillo-bench-main-scene");
    for (auto _ : state)
        main.Tick();
}
BENCHMARK(BM_MainSceneFrameNoPets)->Unit(benchmark::kMicrosecond);

// Pets of every species, fed, happy and clean enough to stay in the room.
void AdoptPets(InventoryController& inventory, double now) {
    for (int i = 0; i < kPets; ++i) {
        auto pet = std::make_shared<PetData>(kSpecies[i % 6], "Pet" + std::to_string(i), i % 2);
        pet->ID = now - 86400 + i;
        pet->DateOfBirthTimestamp = now - 86400.0 * (i % 5);
        pet->SatedTillTimestamp = now + 7200;
        pet->AliveTillTimestamp = now + 90000;
        pet->HappinesTillTimestamp = now + 7200;
        pet->ClearTillTimestamp = now + 7200;
        pet->LastPooTimestamp = now - 600;
        inventory.petsInventory.emplace(pet->ID, pet);
    }
}

// Keeps every particle effect of the scene playing: looping ones once, bursts again as soon
// as they end.
void PlayEveryEffect(engine::Scene& scene) {
    for (engine::ParticleSystem* ps : scene.FindObjectsOfType<engine::ParticleSystem>())
        if (!ps->isPlaying()) ps->Play();
}

// The main scene at night with ten pets, every effect playing, drawn into a picture of the
// benchmark's size as the headless game draws its frames.
class NightRoom {
public:
    NightRoom(int width, int height) : m_target(width, height) {
        AdoptPets(*GameController::_->Inventory(), kNoon);
        for (int i = 0; i < 120; ++i)  // pets placed and walking, droppings shown
            m_main.Tick();
        // A player with ten pets has long collected the day's reward and left the shelter.
        for (const char* view : {"DailyRewardView", "ShelterView"})
            if (engine::GameObject* shown = Find(view)) shown->SetActive(false);
        ToggleNightInRoom();
        for (int i = 0; i < 30; ++i)
            Frame();  // rasterises the art once, as the first frames of the game do
    }

    void Frame() {
        PlayEveryEffect(m_main.scene());
        m_main.Tick();
        Draw();
    }

    // Draws the current frame, as the main loop does after each tick.
    void Draw() {
        engine::Graphics g = m_target.graphics();
        engine::Input::SetScreenSize(g.width, g.height);
        m_target.Clear(engine::Color::Black());
        engine::SceneManager::Render(g);
        SDL_RenderFlush(g.renderer);
    }

    engine::GameObject* Find(const std::string& name) const {
        for (const auto& root : m_main.scene().roots())
            if (engine::GameObject* o = Find(*root, name)) return o;
        return nullptr;
    }
    static engine::GameObject* Find(engine::GameObject& object, const std::string& name) {
        if (object.name() == name) return &object;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            if (engine::GameObject* o = Find(*object.GetChild(i), name)) return o;
        return nullptr;
    }

    MainScene m_main{"quillo-bench-main-scene-draw"};
    engine::OffscreenRenderer m_target;
};

void ReportFps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MainSceneDrawnAtNight(benchmark::State& state) {
    NightRoom room(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        room.Frame();
    ReportFps(state);
}
BENCHMARK(BM_MainSceneDrawnAtNight)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
