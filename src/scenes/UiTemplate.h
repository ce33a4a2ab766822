#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}
class UIDialogsManager;
class UIHeaderMoney;
class UIHeaderStatusbar;
class UIMenuView;

// The main scene's interface as the editor would have made it: the header with the player's
// gold and gems and the touched pet's three need bars, the shop and menu buttons and the settings
// view it opens, the room's edit button, and the five confirmation dialogs with their manager. Laid
// out for a 540 x 960 portrait screen; on a wider or taller window the header keeps to the top
// edge, the edit button to the bottom-right corner, and the views stay centred.
class UiTemplate {
public:
    // Canvas units at the top of the screen taken by the header and the need bars under it:
    // a toast shows below them.
    static constexpr float kTopBandHeight = 144;

    // Builds the interface into the scene (under one root object named "UI").
    static UiTemplate Build(engine::Scene& scene);

    engine::GameObject* root = nullptr;
    // The layers under the root, drawn in this order, that the scene's builders add to: the
    // header and the room's buttons; the views; the announcements that open over any view
    // (the daily reward, a new furniture style); the confirmation dialogs; the food being
    // dragged out of the fridge.
    engine::GameObject* hud = nullptr;
    engine::GameObject* views = nullptr;
    engine::GameObject* announcements = nullptr;
    engine::GameObject* dialogLayer = nullptr;
    engine::GameObject* dragged = nullptr;
    UIHeaderMoney* money = nullptr;
    UIHeaderStatusbar* statusbar = nullptr;
    engine::ui::Button* menuButton = nullptr;
    engine::ui::Button* shopButton = nullptr;  // opens the shop; wired by the scene
    engine::ui::Button* editButton = nullptr;
    UIDialogsManager* dialogs = nullptr;

    // The settings view: made by the menu button's first press (a settings view shows itself
    // once made), opened by the later ones. None before the first press.
    static UIMenuView* FindMenu(engine::Scene& scene);
    // Makes the settings view under `root` (it shows itself once made); the mini games pause
    // with it.
    static UIMenuView* BuildMenu(engine::Scene& scene, engine::GameObject* root);
};
