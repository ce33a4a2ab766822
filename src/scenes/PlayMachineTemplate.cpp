/*
 * Builds the play machine in the room and the view that goes with it, and ties the two together.
 * The view comes first, because BuildMachine hands its pointer to both components on the machine.
 * On the view's panel, PlayScreen and ChooseGameScreen fill the same rectangle, so the two screens
 * overlap whenever both are active. The builders store the objects they make in the view's fields,
 * and the buttons' handlers call back into the view, so it has to live as long as they can be
 * clicked.
 */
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

// How the view shows a mini game: its title's key, icon and card, by asset name.
struct GameLook {
    // All three point at string literals, so a GameLook can be returned and copied without owning
    // anything.
    const char* key;
    const char* icon;
    const char* card;
};
GameLook LookOf(const std::string& asset) {
    // The match is exact, so renaming the asset drops its game to the default look below.
    if (asset == "Match3MiniGame")
        return {"minigame.match3.title", "candy", "playmachine/card_match3"};
    if (asset == "RunnerMiniGame")
        return {"minigame.runner.title", "running-shoe", "playmachine/card_runner"};
    return {"", "video-game", "ui/button"};  // a game added later shows its asset name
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
    // The size is in the object's own units, before its scale: at a spot size of 3 the tap area is
    // 2 by 3 world units.
    collider->size = {2.0f / 3.0f, 1};  // the picture is 2 : 3
    object->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Load("animations/playmachine"));
    made.controller = object->AddComponent<PlayMachineController>();
    // Passed on as it is, even when null; ChooseGameScreen accepts a null catalogue too.
    made.controller->miniGames = games;
    made.controller->UIPlayMachine = made.view;
    made.machine = object->AddComponent<PlayMachine>();
    made.machine->gameMachineUI = made.view;
    made.machine->interactionSound = engine::Resources::LoadAudioClip("sounds/playmachine");
}

// The batteries on the machine's little screen, the time to the next one under it, and the
// big play button.
void PlayScreen(Scene& scene, GameObject* panel, UIPlayMachine& view) {
    GameObject* screen = Element(scene, "playScreen", panel, {0.5f, 0}, {0, 24}, {420, 420});
    view.playScreen = screen;
    AddLocalised(Element(scene, "BatteriesLabel", screen, {0.5f, 1}, {0, -4}, {380, 40}),
                 "playmachine.batteries", 28);
    GameObject* glass = Element(scene, "Screen", screen, {0.5f, 1}, {0, -50}, {340, 142});
    // The glass and the gauge are only pictures, so neither takes part in raycasts.
    AddPicture(glass, "playmachine/screen", false)->raycastTarget = false;
    GameObject* gauge = Element(scene, "bateriesAmount", glass, {0.5f, 0.5f}, {0, -2}, {270, 100});
    // Ten batteries is just the starting picture. The view keeps this image together with
    // baterySpriteList, which BuildView fills with one sprite per count.
    view.bateriesAmount = AddPicture(gauge, "playmachine/battery_10");
    view.bateriesAmount->raycastTarget = false;
    view.nextBateryCaption =
        Element(scene, "NextBatteryLabel", screen, {0.5f, 1}, {0, -200}, {380, 34});
    AddLocalised(view.nextBateryCaption, "playmachine.nextBattery", {.size = 24, .bold = false});
    // The icon is a child of the caption and goes wherever the caption goes, while the counter
    // below is a child of the screen. Code that hides or moves the countdown has to handle the
    // caption and the counter separately.
    AddIcon(scene, view.nextBateryCaption, "high-voltage", {0.5f, 0}, {-64, -46}, 36);
    view.nextBateryCounter = AddText(
        Element(scene, "nextBateryCounter", screen, {0.5f, 1}, {16, -236}, {140, 46}), "", 34);
    GameObject* play = Element(scene, "playButtonImage", screen, {0.5f, 0}, {0, 16}, {280, 96});
    ui::Button* button = AddButton(play, "ui/button");
    // Nothing in this function adds an Image to the button by hand, so the lookup relies on
    // AddButton and has to follow it.
    view.playButtonImage = play->GetComponent<ui::Image>();
    // Capturing a reference parameter by reference binds to the component itself, so the handler
    // stays valid after this function returns, for as long as the view exists.
    button->onClick.AddListener([&view] { view.PlayButtonClick(); });
    AddIcon(scene, play, "play-button", {0, 0.5f}, {22, 2}, 56);
    AddLocalised(Element(scene, "Label", play, {0, 0.5f}, {88, 2}, {172, 64}), "playmachine.play",
                 {.size = 38, .align = ui::HorizontalAlign::Left, .color = kOnButton});
}

// A card of its own colour per game: the game's icon in a white disc, its name, and the
// batteries one game costs.
ui::Button* GameButton(Scene& scene, GameObject* screen, const MiniGameSO& game, float y) {
    GameLook look = LookOf(game.name);
    GameObject* object = Element(scene, game.name, screen, {0.5f, 1}, {0, y}, {380, 112});
    ui::Button* button = AddButton(object, look.card);
    AddIcon(scene, object, look.icon, {0, 0.5f}, {24, 4}, 64);
    GameObject* label = Element(scene, "Label", object, {0, 0.5f}, {110, 4}, {180, 64});
    LabelStyle style{.size = 34, .align = ui::HorizontalAlign::Left, .color = kOnButton};
    // Looks at the key's first character: a key with text goes through localisation, an empty one
    // leaves the asset name as plain, untranslated text.
    if (*look.key)
        AddLocalised(label, look.key, style);
    else
        AddText(label, game.name, style);
    AddIcon(scene, object, "battery", {1, 0.5f}, {-52, 4}, 36);
    GameObject* cost = Element(scene, "Cost", object, {1, 0.5f}, {-14, 4}, {36, 44});
    // Written once, and no pointer to the label is kept, so a later change to bateriesCost does
    // not reach the card.
    AddText(cost, std::to_string(game.bateriesCost), {.size = 28, .color = kOnButton});
    return button;
}

// One button per game of the catalogue, by its place there.
void ChooseGameScreen(Scene& scene, GameObject* panel, const PlayMachineItemsRepo* games,
                      UIPlayMachine& view) {
    GameObject* screen = Element(scene, "chooseGameScreen", panel, {0.5f, 0}, {0, 24}, {420, 420});
    view.chooseGameScreen = screen;
    AddLocalised(Element(scene, "Title", screen, {0.5f, 1}, {0, -4}, {380, 44}),
                 "playmachine.choose", 30);
    // Without a catalogue the screen keeps its title and has no game buttons.
    if (!games) return;
    const auto& list = games->playMachuneItemsList;
    // Cards are 112 high and placed 132 apart, which leaves gaps of 20: the first is at -66, the
    // second at -198. Nothing wraps or scrolls here, so a longer list simply runs further down.
    // Each handler holds its own copy of the index; the buttons are not rebuilt, so the list's
    // order should not change afterwards.
    for (std::size_t i = 0; i < list.size(); ++i)
        GameButton(scene, screen, *list[i], -66 - 132.0f * float(i))
            ->onClick.AddListener([&view, i] { view.PlayGame(int(i)); });
}

UIPlayMachine* BuildView(Scene& scene, GameObject* views, const PlayMachineItemsRepo* games) {
    GameObject* root = ViewRoot(scene, "PlayMachineView", views);
    auto* view = root->AddComponentAfterBuild<UIPlayMachine>();
    GameObject* panel = ContentPanel(scene, root, {460, 560});
    PanelTitle(scene, panel, "playmachine.title", 36, -24);
    AddIcon(scene, panel, "joystick", {0, 1}, {26, -26}, 48);
    PlayScreen(scene, panel, *view);
    ChooseGameScreen(scene, panel, games, *view);
    // Both ends are included, giving eleven sprites. They are pushed in order so that, in a list
    // that starts empty, the index is the battery count: battery_0 at 0, battery_10 at 10.
    for (int count = 0; count <= 10; ++count)
        view->baterySpriteList.push_back(
            engine::Resources::LoadSprite("playmachine/battery_" + std::to_string(count)));
    CloseCross(scene, panel, *view);
    return view;
}

}  // namespace

PlayMachineObjects BuildPlayMachine(Scene& scene, GameObject* room, GameObject* views,
                                    PlayMachineItemsRepo* games) {
    // Needs its name: an unnamed temporary would be destroyed at the end of this line instead of
    // lasting until the function returns.
    engine::BuildScope build(scene);
    PlayMachineObjects made;
    made.view = BuildView(scene, views, games);
    BuildMachine(scene, room, games, made);
    return made;
}
