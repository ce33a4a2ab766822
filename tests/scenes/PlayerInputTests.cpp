#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/FloatingCameraComponent.h"
#include "controllers/PlayerInput.h"
#include "core/InteractableComponent.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ControllerScene.h"
#include "support/SceneDriver.h"
#include "support/SdlEvents.h"

namespace {

// A touchable object that writes down the notices it gets.
class Touchable final : public InteractableComponent {
public:
    std::vector<std::string> notices;
    void InteractionStart() override { notices.push_back("start"); }
    void InteractionInProgress() override { notices.push_back("progress"); }
    void InteractionEnd() override { notices.push_back("end"); }
};

// The room with a camera (10 units high at 540x960: 96 pixels per unit, centre at 270,480),
// the input reader and two touchable boxes of 2x2 units: a pet at the centre of the screen and
// a bath right of it, touching it.
class InputScene : public testscene::SceneDriver {
public:
    InputScene() : SceneDriver({540, 960, 3, testclock::kMidnight}) {
        Load("InputScene", [this](engine::Scene& s) { Build(s); });
    }

    void Build(engine::Scene& s) {
        auto* cameraObject = s.CreateGameObject("Main Camera");
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
        camera = cameraObject->AddComponent<FloatingCameraComponent>();
        s.CreateGameObject("Input")->AddComponent<PlayerInput>();
        auto* box = s.CreateGameObject("Pet");
        box->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        pet = box->AddComponent<Touchable>();
        auto* bath = s.CreateGameObject("Bath");
        bath->transform().SetPosition({2, 0});  // at 462,480
        bath->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        this->bath = bath->AddComponent<Touchable>();
        auto* controller = s.CreateGameObject("GameController");
        controller->AddComponent<SleepTrigger>();
        controller->AddComponent<InventoryController>();
        game = controller->AddComponent<GameController>();
    }

    static SDL_Event Down(int x, int y) { return testinput::MouseButton(true, float(x), float(y)); }
    static SDL_Event Up(int x, int y) { return testinput::MouseButton(false, float(x), float(y)); }
    static SDL_Event Move(int x, int y) { return testinput::MouseMove(float(x), float(y)); }

    FloatingCameraComponent* camera = nullptr;
    Touchable* pet = nullptr;
    Touchable* bath = nullptr;
    GameController* game = nullptr;
};

using Notices = std::vector<std::string>;

TEST(PlayerInputTest, PressOnAPetStartsProgressesAndEndsOnce) {
    InputScene s;
    s.Frame({InputScene::Down(270, 480)});
    s.Frame();
    s.Frame();
    s.Frame({InputScene::Up(270, 480)});
    s.Frame();
    EXPECT_EQ(s.pet->notices, (Notices{"start", "progress", "progress", "end"}));
    EXPECT_EQ(InteractableComponent::LastInteractableItem, nullptr);
}

TEST(PlayerInputTest, APressThatMovesOntoThePetGetsNoStart) {
    InputScene s;
    s.camera->SetEnabled(false);           // the press would drag the room away under the finger
    s.Frame({InputScene::Down(40, 100)});  // the empty room
    s.Frame({InputScene::Move(270, 480)});
    s.Frame();
    s.Frame({InputScene::Move(40, 100)});  // leaves every touchable object
    EXPECT_EQ(s.pet->notices, (Notices{"progress", "progress", "end"}));
}

// A stroked pet that never hears the end plays its hearts and stands still for ever.
TEST(PlayerInputTest, APressThatSlidesOntoAnotherObjectEndsTheFirstOne) {
    InputScene s;
    s.camera->SetEnabled(false);
    s.Frame({InputScene::Down(270, 480)});
    s.Frame();
    s.Frame({InputScene::Move(462, 480)});  // straight onto the bath
    s.Frame();
    s.Frame({InputScene::Move(270, 480)});  // and back
    s.Frame({InputScene::Up(270, 480)});
    s.Frame();
    EXPECT_EQ(s.pet->notices, (Notices{"start", "progress", "end", "progress", "end"}));
    EXPECT_EQ(s.bath->notices, (Notices{"progress", "progress", "end"}));
    EXPECT_EQ(InteractableComponent::LastInteractableItem, nullptr);
}

TEST(PlayerInputTest, APressOnTheInterfaceEndsAnInteractionAndNeverReachesTheRoom) {
    InputScene s;
    engine::Scene& scene = *engine::SceneManager::Current();
    // A panel over the pet, added once the interaction is going on.
    s.Frame({InputScene::Down(270, 480)});
    auto* panel = scene.CreateGameObject("Panel");
    panel->AddComponent<engine::ui::RectTransform>()->sizeDelta = {200, 200};
    panel->AddComponent<engine::ui::Image>();
    scene.System<engine::ui::Canvas>();
    s.Frame();
    s.Frame();
    s.Frame({InputScene::Up(270, 480)});
    s.Frame({InputScene::Down(270, 480)});
    s.Frame({InputScene::Up(270, 480)});
    EXPECT_EQ(s.pet->notices, (Notices{"start", "end"}));
}

TEST(FloatingCameraTest, DraggingStopsOneUnitBeyondTheRangeAndGlidesBackToItsEdge) {
    InputScene s;
    const float range = s.camera->m_DragRange;
    EXPECT_NEAR(range, 11 - 2.8125f, 1e-4) << "half the 5.625-unit-wide view inside 11";
    // Drag far to the left on the screen: the camera moves right, a unit past the range.
    s.Frame({InputScene::Down(530, 100)});
    for (int x = 500; x >= 0; x -= 50)
        s.Frame({InputScene::Move(x, 100)});
    for (int i = 0; i < 10; ++i) {
        s.Frame({InputScene::Up(0, 100)});
        s.Frame({InputScene::Down(530, 100)});
        for (int x = 500; x >= 0; x -= 50)
            s.Frame({InputScene::Move(x, 100)});
    }
    engine::Transform& t = s.camera->transform();
    EXPECT_FLOAT_EQ(t.position().x, range + 1);
    s.Frame({InputScene::Up(0, 100)});
    for (int i = 0; i < 60; ++i)
        s.Frame();
    EXPECT_FLOAT_EQ(t.position().x, range) << "back to the edge, not to the middle";
}

TEST(FloatingCameraTest, LockedWhileStrokingAndWhileFeeding) {
    InputScene s;
    s.camera->LockCameraCameraForAMoment(nullptr);
    s.Frame({InputScene::Down(400, 100)});
    for (int x = 380; x >= 200; x -= 20)
        s.Frame({InputScene::Move(x, 100)});
    EXPECT_FLOAT_EQ(s.camera->transform().position().x, 0) << "locked for 0.3 s";
    for (int i = 0; i < 20; ++i)
        s.Frame({InputScene::Move(200, 100)});  // the lock runs out
    for (int x = 180; x >= 100; x -= 20)
        s.Frame({InputScene::Move(x, 100)});
    EXPECT_GT(s.camera->transform().position().x, 1);
    float x = s.camera->transform().position().x;
    s.game->SetActionsFeeding();
    for (int px = 100; px <= 300; px += 20)
        s.Frame({InputScene::Move(px, 100)});
    EXPECT_FLOAT_EQ(s.camera->transform().position().x, x)
        << "a dragged food does not move the room";
}

}  // namespace
