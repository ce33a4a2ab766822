#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}
class RP_CameraFit;
class RP_GameController;
class RP_PetController;
class RP_UI;
class UIMenuView;

// What the runner's scene is made of, for the code and the tests that reach into it.
struct RunnerSceneObjects {
    RP_GameController* controller = nullptr;
    RP_CameraFit* camera = nullptr;  // frames the view for the window
    RP_PetController* pet = nullptr;
    RP_UI* ui = nullptr;
    UIMenuView* menu = nullptr;  // the pause menu
    engine::ui::Button* pauseButton = nullptr;
    engine::ui::Button* resumeButton = nullptr;      // in the pause menu
    engine::ui::Button* leaveButton = nullptr;       // in the pause menu
    engine::ui::Button* backToRoomButton = nullptr;  // on the end panel
};

// Assembles "RunnerMiniGame": the pet on the ground, the obstacles it jumps, the scrolling
// background, lives, score, the pause menu and the end panel.
RunnerSceneObjects BuildRunnerMiniGame(engine::Scene& scene);
