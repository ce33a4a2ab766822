#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Vector2.h"
#include "scenes/BaseScene.h"
#include "support/TempDataDir.h"
#include "support/TestClock.h"

class InventoryController;
class PetData;
namespace engine {
class Component;
class GameObject;
class Scene;
}  // namespace engine

namespace test {

// The screen, the seed and the moment a scene starts with.
struct Screen {
    int width = 540;
    int height = 960;
    unsigned seed = 3;
    double now = test::kNoon;
};

// A scene loaded through the scene manager as the game loads its scenes, on a data folder and
// a fake wall clock of its own, driven frame by frame as the main loop drives it (the player's
// input, then one Time step of 1/60 s) with the player's taps, presses, drags, typing and back
// key. The engine's global state (time, input, seed, registry) is reset around it.
class SceneDriver {
public:
    using Build = std::function<void(engine::Scene&)>;

    explicit SceneDriver(const Screen& screen = {});
    virtual ~SceneDriver();
    SceneDriver(const SceneDriver&) = delete;
    SceneDriver& operator=(const SceneDriver&) = delete;

    // Builds and loads the scene; subclasses call it once from their constructor.
    void Load(const std::string& name, Build build);

    void Frame(const std::vector<SDL_Event>& events = {});
    void Frames(int n);
    // Screen points, in pixels from the top-left corner.
    void Tap(engine::Vector2 at);
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release(engine::Vector2 at);
    // Presses at `from`, moves to `to` in `steps` frames and releases there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);
    // A tap on the middle of an interface element, as the player sees it.
    void Tap(const engine::GameObject& element);
    void Tap(const engine::Component* control);
    void Type(const std::string& text);
    void Back();

    // The first object of that name in the scene, shown or not; none when there is no such.
    engine::GameObject* Find(const std::string& name) const;
    // The middle of an interface element on the screen.
    static engine::Vector2 Centre(const engine::GameObject& element);
    // A world point on the screen, through the main camera.
    static engine::Vector2 OnScreen(engine::Vector2 world);

    const Screen screen;

private:
    test::TempDataDir m_data;

public:
    engine::ScopedFakeClock clock;
    engine::Scene* scene = nullptr;
};

// What the player's records hold when the main scene starts.
struct Records {
    std::map<std::string, int> food;             // portions by food name
    std::vector<std::shared_ptr<PetData>> pets;  // adopted pets
    bool night = false;
};

// The game's main scene, as BuildBaseScene makes it, with the given records.
class MainScene : public SceneDriver {
public:
    // `beforeBuild` runs with the data folder in place, before the scene is built (to put
    // saves there).
    explicit MainScene(const Records& records = {}, const Screen& screen = {},
                       const std::function<void()>& beforeBuild = {});

    InventoryController& inventory() const;

    BaseSceneObjects made;
};

}  // namespace test
