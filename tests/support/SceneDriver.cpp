/*
 * Turns a player's gestures into SDL events and plays them to the loaded scene one frame at a
 * time. Every gesture ends in Frame, which feeds the input, moves the fake clock and ticks the
 * scene manager, so game time passes with each tap or key. The constructor resets the engine's
 * global state, Load must come before any frame or search, and the destructor takes the scene down
 * again. MainScene does the loading itself and then fills the inventory.
 */
#include "support/SceneDriver.h"

#include <functional>

#include "controllers/GameController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "inventory/InventoryController.h"
#include "persistence/PetData.h"
#include "room/SleepTrigger.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"
#include "ui/L10n.h"

namespace testscene {

namespace {
constexpr float kFrame = 1.0f / 60;
}

SceneDriver::SceneDriver(const Screen& screen_) : screen(screen_), clock(screen_.now) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize(screen.width, screen.height);
    engine::Random::InitState(screen.seed);
    UILocalisedText::L10n::Reset();
}

// This body runs before the members are destroyed, so the scene shuts down while its fake clock
// and data folder are still there.
SceneDriver::~SceneDriver() {
    engine::SceneManager::Shutdown();
    engine::SceneManager::ClearRegistry();
    engine::Input::Reset();
}

void SceneDriver::Load(const std::string& name, Build build) {
    engine::SceneManager::Register(name, std::move(build));
    engine::SceneManager::LoadSceneNow(name);
    scene = engine::SceneManager::Current();
    // The canvas and the camera come with the scene, so their sizes can only be set after loading;
    // a scene without a main camera is allowed.
    engine::ui::Canvas::Of(*scene).SetScreenSize(screen.width, screen.height);
    if (engine::Camera* camera = engine::Camera::main())
        camera->SetPixelSize(screen.width, screen.height);
}

// The wall clock and the game time move by the same step, and the clock goes first so that the
// tick already sees the new time.
void SceneDriver::Frame(const std::vector<SDL_Event>& events) {
    testinput::FeedFrameInput(events);
    clock->Advance(kFrame);
    engine::SceneManager::Tick(kFrame);
}

void SceneDriver::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

// Takes two frames, one with the button down and one with it up, so the scene runs once while the
// button is held.
void SceneDriver::Tap(engine::Vector2 at) {
    Press(at);
    Frame({testinput::MouseMove(at.x, at.y), testinput::MouseButton(false, at.x, at.y)});
}

void SceneDriver::Press(engine::Vector2 at) {
    Frame({testinput::MouseMove(at.x, at.y), testinput::MouseButton(true, at.x, at.y)});
}

void SceneDriver::MoveTo(engine::Vector2 at) {
    Frame({testinput::MouseMove(at.x, at.y)});
}

void SceneDriver::Release(engine::Vector2 at) {
    Frame({testinput::MouseButton(false, at.x, at.y)});
}

void SceneDriver::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    Press(from);
    // Counts from 1 because the press was already at the start; the last step has share 1 and
    // lands on the target. The default 8 steps take 10 frames with press and release.
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (float(i) / float(steps)));
    Release(to);
}

void SceneDriver::Tap(const engine::GameObject& element) {
    Tap(Centre(element));
}

void SceneDriver::Tap(const engine::Component* control) {
    Tap(control->gameObject());
}

void SceneDriver::Type(const std::string& text) {
    Frame({testinput::TextTyped(text)});
}

void SceneDriver::Back() {
    Frame({testinput::KeyDown(SDLK_ESCAPE)});
}

engine::GameObject* SceneDriver::Find(const std::string& name) const {
    // A std::function rather than auto, so that the lambda can call itself. It looks at a parent
    // before its children and finishes one branch before the next.
    std::function<engine::GameObject*(engine::GameObject*)> search =
        [&](engine::GameObject* object) -> engine::GameObject* {
        if (object->name() == name) return object;
        for (std::size_t i = 0; i < object->childCount(); ++i)
            if (engine::GameObject* found = search(object->GetChild(i))) return found;
        return nullptr;
    };
    for (const auto& root : scene->roots())
        if (engine::GameObject* found = search(root.get())) return found;
    return nullptr;
}

engine::Vector2 SceneDriver::Centre(const engine::GameObject& element) {
    // The element must have a RectTransform; room objects go through OnScreen instead.
    SDL_FRect r = element.GetComponent<engine::ui::RectTransform>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

engine::Vector2 SceneDriver::OnScreen(engine::Vector2 world) {
    return engine::Camera::main()->WorldToScreenPoint(world);
}

MainScene::MainScene(const Records& records, const Screen& screen,
                     const std::function<void()>& beforeBuild)
    : SceneDriver(screen) {
    // The base constructor has already set up the data folder and clock, and nothing is built yet,
    // so saves put there now are in place for the build.
    if (beforeBuild) beforeBuild();
    Load("BaseScene", [this](engine::Scene& built) { made = BuildBaseScene(built); });
    InventoryController& stock = inventory();
    // Records go in after the build, because the inventory belongs to the scene's controller. A
    // food's portions replace what the build put there, while a pet is added only if its ID is
    // still free.
    for (const auto& [food, portions] : records.food)
        stock.foodInventory[food] = portions;
    for (const auto& pet : records.pets)
        stock.petsInventory.emplace(pet->ID, pet);
    if (records.night) made.controller->GetComponent<SleepTrigger>()->DayNightChange();
}

InventoryController& MainScene::inventory() const {
    return *made.controller->inventory;
}

}  // namespace testscene
