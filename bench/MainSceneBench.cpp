// The main scene, frame by frame: its game logic alone with no pets, then whole frames drawn
// headless at the phone's sizes with ten pets, at night (the room's lights and the night
// filter on) and every particle effect of the room and the pets playing. Beside each drawn
// frame, its floor: the same frame's world sprites copied from rasters of exactly the drawn
// size and the light and the night filter multiplied by hand, in the same run; then the same
// floor with those copies put into the frame's pixels by the game's own compositor.
// The wall clock is fake and the randomness seeded, so every run is the same.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "BenchScene.h"
#include "controllers/GameController.h"
#include "engine/Camera.h"
#include "engine/ColorFilterSystem.h"
#include "engine/Compositor.h"
#include "engine/ExactCopies.h"
#include "engine/FrameClear.h"
#include "engine/FrameDamage.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LightSystem.h"
#include "engine/OffscreenRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PictureMemory.h"
#include "engine/RenderOrder.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SparePictures.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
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
        for (int i = 0; i < 30; ++i) {  // rasterises the art once, as the first frames do
            PlayEffects();
            Frame();
        }
    }

    // Restarts the effects that ended: the benchmark's doing, not the game's, so it is done
    // before a frame is timed (it looks through every component of the scene).
    void PlayEffects() { PlayEveryEffect(m_main.scene()); }

    void Frame() {
        m_main.Tick();
        Draw();
    }

    // Draws the current frame whole, as the main loop draws a frame in memory after each tick
    // when much of it changed: its drawing gathered as a list, then the whole list played.
    void Draw() {
        engine::Graphics g = m_target.graphics();
        engine::Input::SetScreenSize(g.width, g.height);
        m_damage.Begin(g.renderer, g.pixels);
        Render(g);
        if (!m_damage.Finish(true)) Render(g);  // something was drawn through SDL
        SDL_RenderFlush(g.renderer);
    }
    void Render(engine::Graphics& g) {
        // The game clears a frame black only for a scene without a camera; the room's camera
        // clears it to its background itself.
        if (!engine::Camera::ForScene(m_main.scene()))
            engine::ClearFrame(g.renderer, g.pixels, 0, 0, 0);
        engine::SceneManager::Render(g);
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

    // Each size starts as a fresh game does, with no picture rasterised or copied yet.
    struct FreshPictures {
        FreshPictures() { engine::Resources::ClearCache(); }
    } m_fresh;
    MainScene m_main{"quillo-bench-main-scene-draw"};
    engine::OffscreenRenderer m_target;
    engine::software::FrameDamage m_damage;
};

// The floor of a night frame: every world sprite copied, in the drawing order, from a texture
// made beforehand at exactly the size and place it was drawn at (mirrored when it is, never
// turned); the particle effects, the light, the interface and the night filter drawn by the
// scene's own passes (the light and the filter multiplied by hand over the pixels).
class Floor {
public:
    explicit Floor(NightRoom& room) : m_room(room) {
        engine::Scene& scene = room.m_main.scene();
        m_camera = engine::Camera::ForScene(scene);
        std::vector<engine::Renderer*> world;
        for (engine::Renderer* r : scene.FindObjectsOfType<engine::Renderer>())
            if (r->isActiveAndEnabled()) world.push_back(r);
        std::stable_sort(world.begin(), world.end(), [](const auto* a, const auto* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        for (engine::Renderer* r : world)
            Add(*r);
    }
    ~Floor() {
        for (const Piece& p : m_pieces)
            if (p.texture) SDL_DestroyTexture(p.texture);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // `byHand`: the copies put into the frame's pixels by the game's own compositor instead of
    // SDL's copy (the effects, the interface and the passes draw as the game does either way).
    void Frame(bool byHand) {
        m_room.m_main.Tick();
        engine::Scene& scene = m_room.m_main.scene();
        engine::Graphics g = m_room.m_target.graphics();
        // One clear to the camera's background, as the game's frame has: SDL's for SDL's
        // copies, the game's own when the copies are put in by hand.
        const engine::Color& bg = m_camera->backgroundColor;
        const auto r = engine::Color::ToByte(bg.r), gr = engine::Color::ToByte(bg.g),
                   b = engine::Color::ToByte(bg.b);
        if (byHand) {
            engine::ClearFrame(g.renderer, g.pixels, r, gr, b);
        } else {
            SDL_SetRenderDrawColor(g.renderer, r, gr, b, 255);
            SDL_RenderClear(g.renderer);
        }
        engine::software::Frame frame;
        byHand = byHand && engine::software::FrameFor(g.renderer, frame);
        for (const Piece& p : m_pieces) {
            if (p.effect) {
                p.effect->Render(*m_camera, g);
                if (byHand) engine::software::FrameFor(g.renderer, frame);
                continue;
            }
            if (byHand) {
                engine::software::Draw(frame, *p.picture, p.at.x, p.at.y,
                                       {p.tint.r, p.tint.g, p.tint.b, p.tint.a});
                continue;
            }
            SDL_SetTextureColorMod(p.texture, p.tint.r, p.tint.g, p.tint.b);
            SDL_SetTextureAlphaMod(p.texture, p.tint.a);
            SDL_RenderCopy(g.renderer, p.texture, nullptr, &p.at);
        }
        scene.FindSystem<engine::LightSystem>()->Render(scene, g);
        scene.FindSystem<engine::ui::Canvas>()->Render(scene, g);
        scene.FindSystem<engine::ColorFilterSystem>()->Render(scene, g);
        SDL_RenderFlush(g.renderer);
    }

private:
    struct Piece {
        engine::ParticleSystem* effect = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Rect at{};
        SDL_Color tint{};
        std::shared_ptr<engine::software::Picture> picture;  // the same copy, to draw by hand
    };

    void Add(engine::Renderer& renderer) {
        if (auto* effect = dynamic_cast<engine::ParticleSystem*>(&renderer)) {
            m_pieces.push_back({effect, nullptr, {}, {}, nullptr});
            return;
        }
        auto* sprite = dynamic_cast<engine::SpriteRenderer*>(&renderer);
        auto placement = sprite ? sprite->PlacementOn(*m_camera) : std::nullopt;
        if (!placement) return;
        SDL_Rect at{int(placement->x), int(placement->y), int(placement->width),
                    int(placement->height)};
        engine::Graphics g = m_room.m_target.graphics();
        if (at.w <= 0 || at.h <= 0 || at.x >= g.width || at.y >= g.height || at.x + at.w <= 0 ||
            at.y + at.h <= 0)
            return;
        const engine::Color& c = sprite->color;
        Piece piece{
            nullptr, nullptr, at,
            SDL_Color{engine::Color::ToByte(c.r), engine::Color::ToByte(c.g),
                      engine::Color::ToByte(c.b), engine::Color::ToByte(c.a * sprite->pose.alpha)},
            nullptr};
        piece.texture = ExactTexture(*sprite->sprite, at, placement->mirrored, piece.picture);
        m_pieces.push_back(std::move(piece));
    }

    // The sprite drawn alone at exactly the size, its colours taken back from the black it was
    // blended onto, so that the copy blends as the sprite does.
    SDL_Texture* ExactTexture(const engine::Sprite& sprite, const SDL_Rect& at, bool mirrored,
                              std::shared_ptr<engine::software::Picture>& picture) {
        engine::OffscreenRenderer alone(at.w, at.h);
        alone.Clear({0, 0, 0, 0});
        SDL_FRect whole{0, 0, float(at.w), float(at.h)};
        sprite.Draw(alone.renderer(), whole, SDL_Color{255, 255, 255, 255}, mirrored, 0);
        SDL_Surface* copy =
            SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RenderReadPixels(alone.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                             copy->pitch);
        bool opaque = true;
        for (int y = 0; y < at.h; ++y) {
            auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
            for (int x = 0; x < at.w; ++x) {
                Uint8* px = row + x * 4;
                opaque = opaque && px[3] == 255;
                for (int ch = 0; ch < 3 && px[3] > 0; ++ch)
                    px[ch] = Uint8(std::min(255, px[ch] * 255 / px[3]));
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_room.m_target.renderer(), copy);
        engine::software::Frame frame;
        engine::software::FrameFor(m_room.m_target.renderer(), frame);
        picture = engine::software::Picture::Make(*copy, frame);
        SDL_FreeSurface(copy);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return texture;
    }

    NightRoom& m_room;
    engine::Camera* m_camera = nullptr;
    std::vector<Piece> m_pieces;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A frame of the game and a frame of its floor, one after the other so that both see the same
// load on the machine; the time reported is the game's frame, the floor and the ratio beside it.
void BM_MainSceneDrawnAtNight(benchmark::State& state) {
    // QUILLO_BENCH_SPARE_MB=N: the share of pictures set aside (0: what the budget lets go is
    // made again), for comparing in the same build.
    if (const char* spare = std::getenv("QUILLO_BENCH_SPARE_MB"))
        engine::SparePictures::SetShare(std::size_t(std::atoi(spare)) * 1024 * 1024);
    NightRoom room(int(state.range(0)), int(state.range(1)));
    Floor floor(room);
    double game = 0, least = 0, leastByHand = 0, leftOut = 0;
    const std::size_t tilesBefore = engine::ExactCopies::TilesMade();
    const std::size_t takenBefore = engine::SparePictures::TakenBack();
    for (auto _ : state) {
        room.PlayEffects();
        auto start = std::chrono::steady_clock::now();
        room.Frame();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(Milliseconds(end - start) / 1000);
        game += Milliseconds(end - start);
        leftOut += double(room.m_damage.leftOut());
        room.PlayEffects();
        start = std::chrono::steady_clock::now();
        floor.Frame(false);
        end = std::chrono::steady_clock::now();
        least += Milliseconds(end - start);
        room.PlayEffects();
        start = std::chrono::steady_clock::now();
        floor.Frame(true);
        end = std::chrono::steady_clock::now();
        leastByHand += Milliseconds(end - start);
    }
    const double frames = double(state.iterations());
    state.counters["fps"] = frames * 1000 / game;
    state.counters["floor_ms"] = least / frames;
    state.counters["floor_fps"] = frames * 1000 / least;
    state.counters["times_floor"] = game / least;
    // The same floor with its copies put into the pixels by the game's compositor.
    state.counters["hand_floor_ms"] = leastByHand / frames;
    state.counters["times_hand_floor"] = game / leastByHand;
    // What the game's frame leaves out under later opaque pictures (the clear under the wall and
    // the floor, the wall under the furniture), in pixels of the frame.
    state.counters["left_out_frames"] = leftOut / frames / double(state.range(0) * state.range(1));
    state.counters["copies_mb"] = double(engine::ExactCopies::BytesKept()) / (1024 * 1024);
    // Copies and rasters together, and the copies made a frame: more than a few means the
    // pictures kept thrash.
    state.counters["kept_mb"] = double(engine::PictureMemory::BytesKept()) / (1024 * 1024);
    state.counters["tiles_made_per_frame"] =
        double(engine::ExactCopies::TilesMade() - tilesBefore) / frames;
    // Copies and rasters let go by the budget and taken back from where they were set aside,
    // instead of made again.
    state.counters["spares_taken_per_frame"] =
        double(engine::SparePictures::TakenBack() - takenBefore) / frames;
    state.counters["spare_mb"] = double(engine::SparePictures::BytesKept()) / (1024 * 1024);
}
BENCHMARK(BM_MainSceneDrawnAtNight)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The passes over the whole frame alone: the light, the interface over it and the night filter
// of one night frame of the same room, each time over the same world's pixels (put back
// between rounds, untimed).
void BM_MainSceneNightPasses(benchmark::State& state) {
    NightRoom room(int(state.range(0)), int(state.range(1)));
    engine::Scene& scene = room.m_main.scene();
    engine::Graphics g = room.m_target.graphics();
    room.m_target.Clear(engine::Color::Black());
    scene.FindSystem<engine::RenderSystem>()->Render(scene, g);
    SDL_RenderFlush(g.renderer);
    const std::size_t bytes = std::size_t(g.pixels->pitch) * std::size_t(g.pixels->h);
    std::vector<std::uint8_t> world(bytes);
    std::memcpy(world.data(), g.pixels->pixels, bytes);
    for (auto _ : state) {
        std::memcpy(g.pixels->pixels, world.data(), bytes);
        auto start = std::chrono::steady_clock::now();
        scene.FindSystem<engine::LightSystem>()->Render(scene, g);
        scene.FindSystem<engine::ui::Canvas>()->Render(scene, g);
        scene.FindSystem<engine::ColorFilterSystem>()->Render(scene, g);
        SDL_RenderFlush(g.renderer);
        state.SetIterationTime(Milliseconds(std::chrono::steady_clock::now() - start) / 1000);
    }
}
BENCHMARK(BM_MainSceneNightPasses)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
