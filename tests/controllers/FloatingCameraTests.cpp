// The room's camera dragged as far as it goes, on screens of several shapes: the room's walls
// end at the screen's edges whatever its size, also after the window is resized.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/FloatingCameraComponent.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "room/RoomLayout.h"
#include "support/FrameDriver.h"
#include "support/SdlEvents.h"
#include "support/TestClock.h"

namespace {

class CameraScene {
public:
    CameraScene() : clock(test::kMidnight) {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::Register("CameraTestScene", [this](engine::Scene& s) {
            auto* object = s.CreateGameObject("Main Camera");
            camera = object->AddComponent<engine::Camera>();
            camera->orthographicSize = 5;
            object->AddComponent<FloatingCameraComponent>();
        });
        engine::SceneManager::LoadSceneNow("CameraTestScene");
    }
    ~CameraScene() {
        engine::SceneManager::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Input::Reset();
    }

    // The output's size, as the drawing tells the camera and the input every frame.
    void Resize(int width, int height) {
        size = {width, height};
        camera->SetPixelSize(width, height);
        engine::Input::SetScreenSize(width, height);
    }
    void Frame(std::vector<SDL_Event> events = {}) {
        test::FeedFrameInput(events);
        clock->Advance(1.0 / 60);
        engine::SceneManager::Tick(1.0f / 60);
    }
    // A finger drags across the whole screen towards `leftwards`' side, again and again, and
    // lets the camera settle.
    void DragFully(bool towardsTheRightWall) {
        const float from = towardsTheRightWall ? float(size.x - 2) : 2;
        const float to = towardsTheRightWall ? 2 : float(size.x - 2);
        for (int pass = 0; pass < 6; ++pass) {
            Frame({test::MouseMove(from, 300), test::MouseButton(true, from, 300)});
            for (int step = 1; step <= 10; ++step)
                Frame({test::MouseMove(from + (to - from) * float(step) / 10, 300)});
            Frame({test::MouseButton(false, to, 300)});
        }
        for (int i = 0; i < 240; ++i)
            Frame();
    }
    float RightEdge() const { return camera->transform().position().x + camera->halfWidth(); }
    float LeftEdge() const { return camera->transform().position().x - camera->halfWidth(); }

    engine::ScopedFakeClock clock;
    engine::Camera* camera = nullptr;
    SDL_Point size{540, 960};
};

TEST(FloatingCameraTest, TheRoomsWallsEndAtTheScreensEdgesOnEveryScreen) {
    const std::vector<SDL_Point> screens = {{540, 960}, {1080, 960}, {1920, 1080}, {540, 1200}};
    for (SDL_Point screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        CameraScene s;
        s.Resize(screen.x, screen.y);
        s.Frame();
        s.DragFully(true);
        EXPECT_NEAR(s.RightEdge(), RoomLayout::Shipped()->HalfWidth(), 0.01f)
            << "the right wall at the edge";
        s.DragFully(false);
        EXPECT_NEAR(s.LeftEdge(), -RoomLayout::Shipped()->HalfWidth(), 0.01f)
            << "the left wall at the edge";
    }
}

TEST(FloatingCameraTest, AResizedWindowMovesTheLimits) {
    CameraScene s;
    s.Frame();
    s.DragFully(true);
    ASSERT_NEAR(s.RightEdge(), RoomLayout::Shipped()->HalfWidth(), 0.01f);
    // Wider: the camera glides back until the right wall is at the new edge.
    s.Resize(1080, 960);
    for (int i = 0; i < 240; ++i)
        s.Frame();
    EXPECT_NEAR(s.RightEdge(), RoomLayout::Shipped()->HalfWidth(), 0.01f);
    // A screen wider than the room keeps the camera in the middle.
    s.Resize(4000, 960);
    s.DragFully(true);
    EXPECT_NEAR(s.camera->transform().position().x, 0, 0.01f);
}

}  // namespace
