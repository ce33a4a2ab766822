#include "scenes/Match3Scene.h"

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/match3/M3_Board.h"
#include "minigames/match3/M3_Game.h"
#include "minigames/match3/M3_ScreenFit.h"
#include "minigames/match3/M3_Selection.h"
#include "minigames/match3/M3_TimerIndicator.h"
#include "minigames/match3/M3_UIController.h"
#include "scenes/AudioTemplate.h"
#include "scenes/MonetisationTemplate.h"
#include "scenes/UiParts.h"
#include "ui/FontFix.h"
#include "ui/UIConfetti.h"
#include "ui/UIPunch.h"

namespace {

using namespace uiparts;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;
namespace ui = engine::ui;

// One world unit is this many interface units on every screen (M3_ScreenFit), so the
// interface below is laid out in the board's own measure: the 8 x 12 board of 0.7-unit cells
// is 448 x 672 units, centred 72 units below the middle of the screen.
constexpr float kUnitsPerWorldUnit = 80;
constexpr float kBoardWidth = 448, kBoardHeight = 672;
constexpr float kBoardCentreY = -72;
constexpr float kBoardTop = kBoardCentreY + kBoardHeight / 2;  // 264 above the middle
constexpr float kFrame = 8;                                    // the board's rim

const engine::Color kBackground(0.96f, 0.89f, 0.79f);
constexpr engine::Color32 kHeaderBand{233, 139, 58, 255};  // a warm orange over the board
constexpr engine::Color32 kHeaderEdge{196, 100, 30, 255};

// The kinds differ in shape as well as colour, so that every player tells them apart.
struct Kind {
    const char* type;
    const char* art;
};
constexpr Kind kKinds[] = {
    {"Heart", "red-heart"},         {"Star", "star"},     {"Diamond", "large-blue-diamond"},
    {"Clover", "four-leaf-clover"}, {"Grapes", "grapes"}, {"Tangerine", "tangerine"},
};

// An item's looks: its picture a little smaller than the cell, and a collider filling the
// cell so that a press anywhere on it counts.
engine::Template ItemLooks(const std::string& art) {
    return [art](GameObject& root) {
        root.AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
        GameObject* picture = root.scene().CreateGameObject("Picture", &root);
        picture->transform().localScale = {0.62f, 0.62f};
        picture->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Resources::LoadSprite("art/" + art);
    };
}

engine::Template Effect(const std::string& preset) {
    return [preset](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>()->LoadPreset(preset);
    };
}

Vector2 BoardCentre(const M3_Board& board) {
    const Vector2 corners =
        board.CellPosition(0, 0) + board.CellPosition(board.rows - 1, board.columns - 1);
    return corners / 2;
}

void AddCamera(Scene& scene, const M3_Board& board) {
    GameObject* object = scene.CreateGameObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->backgroundColor = kBackground;
    auto* fit = object->AddComponent<M3_ScreenFit>();
    fit->canvasUnitsPerWorldUnit = kUnitsPerWorldUnit;
    fit->lookAt = BoardCentre(board) - Vector2{0, kBoardCentreY / kUnitsPerWorldUnit};
}

// The board's frame with its cells in two shades (one picture), drawn under the items.
void AddBoardBackground(Scene& scene, GameObject* boardObject, const M3_Board& board) {
    GameObject* frame = scene.CreateGameObject("Frame", boardObject);
    frame->transform().localPosition = BoardCentre(board);
    frame->transform().localScale =
        Vector2{1, 1} * (kBoardHeight + 2 * kFrame) / kUnitsPerWorldUnit;
    auto* renderer = frame->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite("match3/board");
    renderer->sortingOrder = -10;
}

M3_Game* AddGame(Scene& scene, M3_Board* board) {
    GameObject* object = scene.CreateGameObject("M3_Game");
    object->AddComponent<engine::AudioSource>()->clip =
        engine::Resources::LoadAudioClip("sounds/match3_remove");
    auto* game = object->AddComponent<M3_Game>();
    game->board = board;
    game->yieldora = AddMonetisation(scene);
    for (const Kind& kind : kKinds)
        game->itemTemplates.push_back({kind.type, ItemLooks(kind.art)});
    game->effectTemplates = {Effect("particles/match3_pop"), Effect("particles/match3_stars")};
    game->swapDuration = 0.18f;
    game->moveDuration = 0.09f;
    game->effectDuration = 0.6f;
    return game;
}

// The glow under a picked item, drawn over the board's cells and under the items.
void AddSelection(Scene& scene, GameObject* boardObject, M3_Game* game) {
    GameObject* glow = scene.CreateGameObject("Selection", boardObject);
    auto* picture = glow->AddComponent<engine::SpriteRenderer>();
    picture->sprite = engine::Resources::LoadSprite("match3/select");
    picture->sortingOrder = -5;
    picture->SetEnabled(false);
    glow->AddComponent<M3_Selection>()->game = game;
}

// An element whose edges are set from the middle of the screen: the board's measure.
GameObject* AroundBoard(Scene& scene, const std::string& name, GameObject* parent, Vector2 centre,
                        Vector2 size) {
    return Element(scene, name, parent, {0.5f, 0.5f}, centre, size);
}

// The band above the board: the game's title and the score. It covers the row above the
// board where new items start their fall.
ui::Text* AddHeader(Scene& scene, GameObject* root, M3_UIController& controller) {
    GameObject* header = scene.CreateGameObject("Header", root);
    auto* rect = header->AddComponent<ui::RectTransform>();
    rect->SetAnchors({0, 0.5f}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, -(kBoardTop + kFrame)};
    header->AddComponent<ui::Image>()->color = kHeaderBand;
    GameObject* edge = Element(scene, "Edge", header, {0.5f, 0}, {0, 0}, {4000, 6});
    AddPicture(edge, "", false)->color = kHeaderEdge;
    GameObject* title = Element(scene, "Title", header, {0.5f, 0}, {0, 118}, {440, 48});
    AddLocalised(title, "minigame.match3.title", 34, kOnButton);
    AddIcon(scene, header, "candy", {0.5f, 0}, {-196, 142}, 44);
    AddIcon(scene, header, "sparkles", {0.5f, 0}, {196, 142}, 40);
    GameObject* pill = Element(scene, "ScorePill", header, {0.5f, 0}, {0, 22}, {300, 76});
    AddPicture(pill, "ui/pill", false);
    controller.scorePunch = pill->AddComponent<UIPunch>();
    controller.scorePunch->strength = 0.18f;
    GameObject* score = Element(scene, "Score", pill, {0.5f, 0.5f}, {0, 2}, {270, 60});
    return AddText(score, "Score: 0", 40, kOnButton);
}

// The clock: a bar beside the board whose filled part shrinks as the time runs out.
M3_TimerIndicator* AddTimer(Scene& scene, GameObject* root) {
    constexpr float width = 24;
    const Vector2 at{-kBoardWidth / 2 - kFrame - 6 - width / 2, kBoardCentreY};
    GameObject* groove = AroundBoard(scene, "Timer", root, at, {width, kBoardHeight});
    AddPicture(groove, "match3/timer_back", false)->raycastTarget = false;
    GameObject* maskObject =
        Element(scene, "TimerMask", groove, {0.5f, 0}, {}, {width, kBoardHeight});
    maskObject->AddComponent<ui::Mask>();
    auto* clear = maskObject->AddComponent<ui::Image>();
    clear->color = {0, 0, 0, 0};
    clear->raycastTarget = false;
    GameObject* fill =
        Element(scene, "TimerFill", maskObject, {0.5f, 0}, {}, {width, kBoardHeight});
    ui::Image* fillPicture = AddPicture(fill, "match3/timer_fill", false);
    fillPicture->raycastTarget = false;
    auto* timer = groove->AddComponent<M3_TimerIndicator>();
    timer->height = int(kBoardHeight);
    timer->mask = maskObject->GetComponent<ui::RectTransform>();
    timer->fill = fillPicture;
    return timer;
}

// Over the bar: the stopwatch, which beats in the last seconds, and the seconds left.
void AddStopwatch(Scene& scene, GameObject* root, M3_UIController& controller) {
    const float x = -kBoardWidth / 2 - kFrame - 18;
    GameObject* watch =
        AroundBoard(scene, "Stopwatch", root, {x, kBoardTop + kFrame + 26}, {40, 40});
    AddPicture(watch, "art/stopwatch")->raycastTarget = false;
    controller.stopwatchPunch = watch->AddComponent<UIPunch>();
    controller.stopwatchPunch->strength = 0.35f;
    GameObject* seconds =
        AroundBoard(scene, "SecondsLeft", root, {x + 76, kBoardTop + kFrame + 26}, {92, 40});
    controller.seconds = AddText(seconds, "", {.size = 28, .align = ui::HorizontalAlign::Left});
}

// Shown when the clock is out: the final score and the way back to the room.
GameObject* AddEndScreen(Scene& scene, GameObject* root, M3_UIController& controller) {
    GameObject* screen = Filling(scene, "EndGameScreen", root);
    screen->AddComponent<ui::Image>()->color = kDim;  // keeps presses off the board
    GameObject* panel = Element(scene, "Content", screen, {0.5f, 0.5f}, {0, 20}, {420, 360});
    AddPicture(panel, "ui/panel", false);
    panel->AddComponent<ui::PointerBlocker>();
    AddIcon(scene, panel, "trophy", {0.5f, 1}, {0, 96}, 110);  // standing on the panel
    GameObject* title = Element(scene, "Title", panel, {0.5f, 1}, {0, -46}, {380, 56});
    AddLocalised(title, "minigame.gameOver", 38, kInk);
    GameObject* finalScore = Element(scene, "FinalScore", panel, {0.5f, 0.5f}, {0, 10}, {380, 64});
    controller.finalScore = AddText(finalScore, "Score: 0", 44, kInk);
    // Thrown up from above the trophy, raining over the panel.
    GameObject* confetti = Element(scene, "Confetti", screen, {0.5f, 0.5f}, {0, 330}, {10, 10});
    controller.confetti = confetti->AddComponent<UIConfetti>();
    GameObject* button = Element(scene, "EndGameButton", panel, {0.5f, 0}, {0, 34}, {320, 84});
    controller.endGameButton = AddButton(button);
    GameObject* label = Element(scene, "Label", button, {0.5f, 0.5f}, {0, 4}, {290, 60});
    AddLocalised(label, "minigame.backToRoom", 30, kOnButton);
    return screen;
}

M3_UIController* AddInterface(Scene& scene) {
    GameObject* root = Filling(scene, "UI", nullptr);
    root->AddComponent<FontFix>();
    auto* controller = root->AddComponent<M3_UIController>();
    controller->score = AddHeader(scene, root, *controller);
    controller->timerIndicator = AddTimer(scene, root);
    AddStopwatch(scene, root, *controller);
    // The points of a match rise over the board, under the end screen.
    GameObject* popUps = Filling(scene, "PopUps", root);
    controller->popUps = popUps;
    controller->endGameScreen = AddEndScreen(scene, root, *controller);
    return controller;
}

}  // namespace

Match3SceneObjects BuildMatch3Scene(Scene& scene) {
    engine::BuildScope build(scene);
    Match3SceneObjects made;
    GameObject* boardObject = scene.CreateGameObject("Board");
    made.board = boardObject->AddComponent<M3_Board>();
    AddBoardBackground(scene, boardObject, *made.board);
    AddCamera(scene, *made.board);
    made.game = AddGame(scene, made.board);
    AddSelection(scene, boardObject, made.game);
    made.ui = AddInterface(scene);
    BuildAudio(scene);  // the buttons' clicks, following the sound switch
    return made;
}
