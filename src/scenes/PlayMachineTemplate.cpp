#include "scenes/PlayMachineTemplate.h"

#include <string>
#include <vector>

#include "core/MiniGameSO.h"
#include "core/PlayMachineItemsRepo.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "playmachine/PlayMachine.h"
#include "playmachine/PlayMachineController.h"
#include "playmachine/UIPlayMachine.h"
#include "room/RoomLayout.h"
#include "scenes/UiParts.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
namespace ui = engine::ui;

// How the view shows a mini game: its title's key and icon, by asset name.
struct GameLook {
    const char* key;
    const char* english;
    const char* icon;
};
GameLook LookOf(const std::string& asset) {
    if (asset == "Match3MiniGame") return {"minigame.match3.title", "Match 3", "candy"};
    if (asset == "RunnerMiniGame") return {"minigame.runner.title", "Pet run", "running-shoe"};
    return {"", "", "video-game"};  // a game added later shows its asset name
}

void BuildMachine(Scene& scene, GameObject* room, PlayMachineItemsRepo* games,
                  PlayMachineObjects& made) {
    GameObject* object = scene.CreateGameObject("PlayMachine", room);
    const RoomLayout::Spot& spot = RoomLayout::Shipped()->SpotOf("PlayMachine");
    object->transform().localPosition = spot.position;
    object->transform().localScale = {spot.size, spot.size};
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite("playmachine/machine_on");
    renderer->sortingOrder = spot.sortingOrder;
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->size = {2.0f / 3.0f, 1};  // the picture is 2 : 3
    object->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Load("animations/playmachine"));
    made.controller = object->AddComponent<PlayMachineController>();
    made.controller->miniGames = games;
    made.controller->UIPlayMachine = made.view;
    made.machine = object->AddComponent<PlayMachine>();
    made.machine->gameMachineUI = made.view;
    made.machine->interactionSound = engine::Resources::LoadAudioClip("sounds/playmachine");
}

// The view's parts, made before the view itself so that their labels translate before the
// view hides its panel.
struct ViewParts {
    GameObject* playScreen = nullptr;
    GameObject* chooseGameScreen = nullptr;
    ui::Image* gauge = nullptr;
    ui::Text* counter = nullptr;
    GameObject* caption = nullptr;
    ui::Button* play = nullptr;
    std::vector<ui::Button*> games;  // by place in the catalogue
};

void PlayScreen(Scene& scene, GameObject* panel, ViewParts& parts) {
    GameObject* screen = Element(scene, "playScreen", panel, {0.5f, 0}, {0, 24}, {420, 420});
    parts.playScreen = screen;
    AddLocalised(Element(scene, "BatteriesLabel", screen, {0.5f, 1}, {0, -4}, {380, 40}),
                 "playmachine.batteries", "Batteries", 28);
    GameObject* gauge = Element(scene, "bateriesAmount", screen, {0.5f, 1}, {0, -54}, {270, 100});
    parts.gauge = AddPicture(gauge, "playmachine/battery_10");
    parts.gauge->raycastTarget = false;
    parts.caption = Element(scene, "NextBatteryLabel", screen, {0.5f, 1}, {0, -170}, {380, 36});
    AddLocalised(parts.caption, "playmachine.nextBattery", "Next battery in",
                 {.size = 24, .bold = false});
    parts.counter = AddText(
        Element(scene, "nextBateryCounter", screen, {0.5f, 1}, {0, -208}, {200, 48}), "", 34);
    GameObject* play = Element(scene, "playButtonImage", screen, {0.5f, 0}, {0, 16}, {280, 96});
    parts.play = AddButton(play, "ui/button");
    AddIcon(scene, play, "play-button", {0, 0.5f}, {22, 2}, 56);
    AddLocalised(Element(scene, "Label", play, {0, 0.5f}, {88, 2}, {172, 64}), "playmachine.play",
                 "Play", {.size = 38, .align = ui::HorizontalAlign::Left, .color = kOnButton});
}

ui::Button* GameButton(Scene& scene, GameObject* screen, const MiniGameSO& game, float y) {
    GameLook look = LookOf(game.name);
    GameObject* object = Element(scene, game.name, screen, {0.5f, 1}, {0, y}, {360, 100});
    ui::Button* button = AddButton(object, "ui/button");
    AddIcon(scene, object, look.icon, {0, 0.5f}, {20, 2}, 64);
    GameObject* label = Element(scene, "Label", object, {0, 0.5f}, {100, 2}, {240, 64});
    LabelStyle style{.size = 34, .align = ui::HorizontalAlign::Left, .color = kOnButton};
    if (*look.key)
        AddLocalised(label, look.key, look.english, style);
    else
        AddText(label, game.name, style);
    return button;
}

void ChooseGameScreen(Scene& scene, GameObject* panel, const PlayMachineItemsRepo* games,
                      ViewParts& parts) {
    GameObject* screen = Element(scene, "chooseGameScreen", panel, {0.5f, 0}, {0, 24}, {420, 420});
    parts.chooseGameScreen = screen;
    AddLocalised(Element(scene, "Title", screen, {0.5f, 1}, {0, -4}, {380, 44}),
                 "playmachine.choose", "Choose a game", 30);
    if (!games) return;
    for (const auto& game : games->playMachuneItemsList)
        parts.games.push_back(
            GameButton(scene, screen, *game, -70 - 120.0f * float(parts.games.size())));
}

void Wire(UIPlayMachine& view, const ViewParts& parts) {
    view.playScreen = parts.playScreen;
    view.chooseGameScreen = parts.chooseGameScreen;
    view.playButtonImage = parts.play->GetComponent<ui::Image>();
    view.bateriesAmount = parts.gauge;
    view.nextBateryCounter = parts.counter;
    view.nextBateryCaption = parts.caption;
    for (int count = 0; count <= 10; ++count)
        view.baterySpriteList.push_back(
            engine::Resources::LoadSprite("playmachine/battery_" + std::to_string(count)));
    parts.play->onClick.AddListener([&view] { view.PlayButtonClick(); });
    for (std::size_t i = 0; i < parts.games.size(); ++i)
        parts.games[i]->onClick.AddListener([&view, i] { view.PlayGame(int(i)); });
}

UIPlayMachine* BuildView(Scene& scene, GameObject* uiRoot, const PlayMachineItemsRepo* games) {
    GameObject* root = ViewRoot(scene, "PlayMachineView", uiRoot);
    GameObject* panel = ContentPanel(scene, root, {460, 560});
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -24}, {340, 52}),
                 "playmachine.title", "Play machine", 36);
    ViewParts parts;
    PlayScreen(scene, panel, parts);
    ChooseGameScreen(scene, panel, games, parts);
    auto* view = root->AddComponent<UIPlayMachine>();
    Wire(*view, parts);
    CloseCross(scene, panel, *view);
    return view;
}

}  // namespace

PlayMachineObjects BuildPlayMachine(Scene& scene, GameObject* room, GameObject* uiRoot,
                                    PlayMachineItemsRepo* games) {
    engine::BuildScope build(scene);
    PlayMachineObjects made;
    made.view = BuildView(scene, uiRoot, games);
    BuildMachine(scene, room, games, made);
    return made;
}
