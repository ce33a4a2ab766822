// Frames per second of the world drawn headless at the phone size of 540 x 960: 300 sprites
// of vector art, the same under a full interface canvas, then at night with the room's lights,
// the night filter, walking animations and particle effects on top.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/ColorFilter.h"
#include "engine/Light2D.h"
#include "engine/OffscreenRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

// The interface of the canvas benchmark (header, buttons, a row, a name field).
void BuildBenchInterface(engine::Scene& scene);

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 300;
const char* const kArt[] = {"art/cat",        "art/dog",       "art/bathtub", "art/couch-and-lamp",
                            "art/bed",        "art/red-apple", "art/fish",    "art/potted-plant",
                            "art/teddy-bear", "art/coin",      "art/window",  "art/light-bulb"};

// A room full of pictures under a camera showing 10 x 5.6 world units.
class Room {
public:
    Room() : m_scene("Bench"), m_target(kWidth, kHeight) {
        engine::Random::InitState(1);
        engine::Time::Reset();
        auto* camera = m_scene.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
        camera->backgroundColor = {0.9f, 0.85f, 0.75f, 1};
        for (int i = 0; i < kSprites; ++i)
            AddSprite(i);
    }

    void AddInterface() { BuildBenchInterface(m_scene); }

    void MakeNight() {
        auto pet = engine::AnimatorController::Load("animations/pet");
        for (engine::SpriteRenderer* r : m_renderers) {
            auto* animator = r->gameObject().AddComponent<engine::Animator>();
            animator->SetController(pet);
            animator->SetFloat("moveX", engine::Random::Range(-2.0f, 2.0f));
        }
        AddLight(engine::Light2D::Type::Global, 0.2f, {0, 0}, 0);
        for (float x : {-2.0f, 2.0f})
            AddLight(engine::Light2D::Type::Point, 0.8f, {x, 2}, 3);
        m_scene.CreateGameObject("Volume")->AddComponent<engine::ColorFilter>()->color = {
            0.825f, 0.8f, 1, 1};
        for (const char* effect : {"particles/hearts", "particles/bubbles", "particles/zzz"}) {
            auto* ps = m_scene.CreateGameObject(effect)->AddComponent<engine::ParticleSystem>();
            ps->LoadPreset(effect);
            ps->Play();
        }
    }

    // One frame as the main loop runs it: the scene's frame, then its drawing.
    void Frame() {
        const float dt = 1.0f / 60.0f;
        engine::Time::deltaTime = engine::Time::unscaledDeltaTime = dt;
        engine::Time::time += dt;
        ++engine::Time::frameCount;
        m_scene.RunFrame();
        engine::Graphics g = m_target.graphics();
        m_scene.Render(g);
        SDL_RenderFlush(g.renderer);
    }

private:
    void AddSprite(int i) {
        engine::GameObject* o = m_scene.CreateGameObject("sprite");
        o->transform().SetPosition(
            {engine::Random::Range(-2.8f, 2.8f), engine::Random::Range(-5.0f, 5.0f)});
        float scale = engine::Random::Range(0.6f, 1.2f);
        o->transform().localScale = {scale, scale};
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::LoadSprite(kArt[i % std::size(kArt)]);
        r->sortingOrder = engine::Random::Range(0, 10);
        r->flipX = i % 2 == 0;
        if (i % 5 == 0) r->color = {1, 0.9f, 0.8f, 1};
        m_renderers.push_back(r);
    }

    void AddLight(engine::Light2D::Type type, float intensity, engine::Vector2 at, float radius) {
        engine::GameObject* o = m_scene.CreateGameObject("Light");
        o->transform().SetPosition(at);
        auto* light = o->AddComponent<engine::Light2D>();
        light->lightType = type;
        light->intensity = intensity;
        light->radius = radius;
    }

    engine::Scene m_scene;
    engine::OffscreenRenderer m_target;
    std::vector<engine::SpriteRenderer*> m_renderers;
};

void ReportFps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Draw300Sprites(benchmark::State& state) {
    Room room;
    room.Frame();  // rasterises the art once, as the first frame of the game does
    for (auto _ : state)
        room.Frame();
    ReportFps(state);
}
BENCHMARK(BM_Draw300Sprites)->Unit(benchmark::kMillisecond);

void BM_Draw300SpritesAndInterface(benchmark::State& state) {
    Room room;
    room.AddInterface();
    room.Frame();
    for (auto _ : state)
        room.Frame();
    ReportFps(state);
}
BENCHMARK(BM_Draw300SpritesAndInterface)->Unit(benchmark::kMillisecond);

void BM_Draw300SpritesAtNight(benchmark::State& state) {
    Room room;
    room.MakeNight();
    room.Frame();
    for (auto _ : state)
        room.Frame();
    ReportFps(state);
}
BENCHMARK(BM_Draw300SpritesAtNight)->Unit(benchmark::kMillisecond);

}  // namespace
