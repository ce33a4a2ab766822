#include "scenes/RunnerMiniGame.h"

#include <string>
#include <vector>

#include "core/AnimalSO.h"
#include "core/ContentLibrary.h"
#include "core/PetsRepo.h"
#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/runner/RP_CameraFit.h"
#include "minigames/runner/RP_Feedback.h"
#include "minigames/runner/RP_GameController.h"
#include "minigames/runner/RP_ObstacleController.h"
#include "minigames/runner/RP_ObstaclePassedController.h"
#include "minigames/runner/RP_PetController.h"
#include "minigames/runner/RP_ScreenInteractionController.h"
#include "minigames/runner/RP_Shadow.h"
#include "minigames/runner/RP_UI.h"
#include "minigames/runner/RP_WorlsdObject.h"
#include "scenes/AudioTemplate.h"
#include "scenes/MonetisationTemplate.h"
#include "scenes/UiParts.h"
#include "scenes/UiTemplate.h"
#include "ui/FontFix.h"
#include "ui/UIConfetti.h"
#include "ui/UILocalisedText.h"
#include "ui/UIMenuView.h"
#include "ui/UIPunch.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vector2;
using namespace uiparts;
namespace ui = engine::ui;

// Draw order of the world, back to front.
enum Sorting : int {
    Sky = -70,
    Clouds = -60,
    Birds = -58,
    FarMountains = -55,
    Mountains = -50,
    Hills = -40,
    Trees = -30,
    Grass = -10,
    Shadow = -5,
    Obstacle = 0,
    Pet = 10
};

// The camera (RP_CameraFit) shows from just behind the pet to a stretch ahead of it that
// depends on the window's shape; obstacles appear just past its right edge (the fit moves
// the spawn point there) and go past its left edge.
constexpr float kPetX = -4.5f;  // the pet stands here; the world runs past it
constexpr float kSpawnX = 8;
constexpr float kObstacleLeaveX = -8;
constexpr float kPetScale = 1.55f;  // the picture's size; the outline below is in world units

GameObject* Object(Scene& scene, const std::string& name, GameObject* parent, Vector2 at,
                   Vector2 scale = {1, 1}) {
    GameObject* object = scene.CreateGameObject(name, parent);
    object->transform().SetPosition(at);
    object->transform().localScale = scale;
    return object;
}

engine::SpriteRenderer* Picture(GameObject* object, const std::string& sprite, int order) {
    auto* picture = object->AddComponent<engine::SpriteRenderer>();
    picture->sprite = engine::Resources::LoadSprite(sprite);
    picture->sortingOrder = order;
    return picture;
}

// ---- the world ----

RP_CameraFit* AddCamera(Scene& scene) {
    GameObject* object = scene.CreateGameObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.85f, 0.94f, 0.98f);
    return object->AddComponent<RP_CameraFit>();
}

void AddCatalogues(Scene& scene) {
    auto* pets = scene.CreateGameObject("Catalogues")->AddComponent<PetsRepo>();
    pets->CatsList = ContentLibrary::Folder<AnimalSO>("Pets/Cats");
    pets->DogsList = ContentLibrary::Folder<AnimalSO>("Pets/Dogs");
}

// One layer of background pieces laid `spacing` apart; each goes round from `left` to
// `left + count * spacing`, so the layer never shows a gap.
struct Layer {
    const char* name;
    std::vector<const char*> sprites;  // used in turn
    float multiplier;
    float left;
    float spacing;
    int count;
    float y;
    Vector2 scale;
    int order;
    float alpha = 1;  // below 1 the sky shows through: farther away
};

// The grass runs with the obstacles, so they stand still on it; the farther a layer, the
// slower and the hazier. The high clouds are seen on a phone held upright, where the sky is tall.
const std::vector<Layer> kLayers = {
    {.name = "GroundPiece",
     .sprites = {"runner/ground"},
     .multiplier = -5,
     .left = -10,
     .spacing = 2,
     .count = 10,
     .y = -0.81f,  // the grass a little above the ground's top, the earth below it
     .scale = {2.02f, 2.02f},
     .order = Grass},
    {.name = "Trees",
     .sprites = {"art/evergreen-tree", "art/deciduous-tree", "art/evergreen-tree"},
     .multiplier = -2,
     .left = -10.5f,
     .spacing = 3,
     .count = 7,
     .y = 0.85f,
     .scale = {1.1f, 1.1f},
     .order = Trees,
     .alpha = 0.8f},
    {.name = "Hills",
     .sprites = {"runner/hills"},
     .multiplier = -1,
     .left = -11,
     .spacing = 6,
     .count = 6,
     .y = 0.9f,
     .scale = {6.05f, 6.05f},
     .order = Hills},
    {.name = "Mountains",
     .sprites = {"runner/mountains"},
     .multiplier = -0.6f,
     .left = -12,
     .spacing = 8,
     .count = 4,
     .y = 1.6f,
     .scale = {8.04f, 8.04f},
     .order = Mountains},
    {.name = "FarMountains",
     .sprites = {"runner/mountains"},
     .multiplier = -0.3f,
     .left = -14,
     .spacing = 14,
     .count = 3,
     .y = 2.6f,
     .scale = {14, 14},
     .order = FarMountains,
     .alpha = 0.5f},
    {.name = "Birds",
     .sprites = {"art/bird", "art/dove"},
     .multiplier = -0.8f,
     .left = -12,
     .spacing = 7,
     .count = 4,
     .y = 7.2f,
     .scale = {0.55f, 0.55f},
     .order = Birds},
    {.name = "Clouds",
     .sprites = {"art/cloud"},
     .multiplier = -0.4f,
     .left = -11,
     .spacing = 6,
     .count = 5,
     .y = 4.4f,
     .scale = {1.8f, 1.8f},
     .order = Clouds},
    {.name = "HighClouds",
     .sprites = {"art/cloud"},
     .multiplier = -0.25f,
     .left = -12,
     .spacing = 8,
     .count = 4,
     .y = 9,
     .scale = {2.4f, 2.4f},
     .order = Clouds,
     .alpha = 0.9f},
    {.name = "HigherClouds",
     .sprites = {"art/cloud"},
     .multiplier = -0.15f,
     .left = -13,
     .spacing = 9,
     .count = 3,
     .y = 11.6f,
     .scale = {2.8f, 2.8f},
     .order = Clouds,
     .alpha = 0.8f},
};

void AddLayer(Scene& scene, GameObject* parent, const Layer& layer) {
    for (int i = 0; i < layer.count; ++i) {
        const float x = layer.left + layer.spacing * (float(i) + 0.5f);
        GameObject* piece = Object(scene, layer.name, parent, {x, layer.y}, layer.scale);
        Picture(piece, layer.sprites[std::size_t(i) % layer.sprites.size()], layer.order)->color.a =
            layer.alpha;
        auto* scroll = piece->AddComponent<RP_WorlsdObject>();
        scroll->moveSpeedMultiplier = layer.multiplier;
        scroll->leftWayPointX = layer.left;
        scroll->rightWayPointX = layer.left + layer.spacing * float(layer.count);
    }
}

// The sky and the sun stay with the view (the camera fit places them); the rest scrolls.
void AddWorld(Scene& scene, GameObject* root, RP_CameraFit& fit) {
    GameObject* world = Object(scene, "World", root, {});
    fit.sky = Object(scene, "Sky", world, {});
    Picture(fit.sky, "runner/sky", Sky);
    fit.sun = Object(scene, "Sun", world, {}, {2.2f, 2.2f});
    Picture(fit.sun, "art/sun", Sky + 1);
    auto* ground = Object(scene, "Ground", world, {0, -1})->AddComponent<engine::BoxCollider2D>();
    ground->size = {60, 2};
    for (const Layer& layer : kLayers)
        AddLayer(scene, world, layer);
    // Any press on the world counts as a tap: the screen's ray must meet a collider.
    auto* tapArea = Object(scene, "TapArea", world, {})->AddComponent<engine::BoxCollider2D>();
    tapArea->size = {200, 200};
    tapArea->isTrigger = true;
}

// ---- the obstacles ----

struct ObstacleKind {
    std::vector<const char*> images;
    float pictureSize;  // world units across the picture's longer side
    Vector2 trigger;    // the capsule's width and height, world units
    engine::CapsuleDirection2D direction;
};

void BuildObstacle(GameObject& root, const ObstacleKind& kind) {
    Scene& scene = root.scene();
    GameObject* picture = Object(scene, "Picture", &root, {}, {kind.pictureSize, kind.pictureSize});
    picture->transform().localPosition = {0, kind.pictureSize / 2};
    picture->AddComponent<engine::SpriteRenderer>()->sortingOrder = Obstacle;
    GameObject* shadow =
        Object(scene, "Shadow", &root, {}, {kind.pictureSize * 1.1f, kind.pictureSize * 1.1f});
    Picture(shadow, "runner/shadow", Shadow);
    auto* trigger = root.AddComponent<engine::CapsuleCollider2D>();
    trigger->isTrigger = true;
    trigger->size = kind.trigger;
    trigger->direction = kind.direction;
    trigger->offset = {0, kind.trigger.y / 2};
    // A tall strip behind the obstacle, further than the pet is wide, so the pet reaches it
    // only once the obstacle is behind it, at any height of its jump.
    GameObject* passed = Object(scene, "Passed", &root, {});
    passed->transform().localPosition = {kind.trigger.x / 2 + 0.9f, 0};
    auto* strip = passed->AddComponent<engine::CapsuleCollider2D>();
    strip->isTrigger = true;
    strip->size = {0.2f, 12};
    strip->offset = {0, 6};
    passed->AddComponent<RP_ObstaclePassedController>();
    auto* obstacle = root.AddComponent<RP_ObstacleController>();
    obstacle->isRandomFlipX = true;
    obstacle->leftWayPointX = kObstacleLeaveX;
    for (const char* image : kind.images)
        obstacle->images.push_back(engine::Resources::LoadSprite(image));
}

std::vector<engine::Template> ObstacleTemplates() {
    using D = engine::CapsuleDirection2D;
    static const std::vector<ObstacleKind> kinds = {
        {{"art/rock", "art/wood"}, 1.05f, {0.85f, 0.55f}, D::Horizontal},
        {{"art/cactus"}, 1.1f, {0.5f, 0.85f}, D::Vertical},
        {{"art/hedgehog", "art/brown-mushroom", "art/mushroom"},
         0.9f,
         {0.65f, 0.55f},
         D::Horizontal},
    };
    std::vector<engine::Template> templates;
    for (const ObstacleKind& kind : kinds)
        templates.push_back([&kind](GameObject& root) { BuildObstacle(root, kind); });
    return templates;
}

// ---- the pet ----

RP_PetController* AddPet(Scene& scene, GameObject* root, RP_ScreenInteractionController* taps) {
    GameObject* object = Object(scene, "Pet", root, {kPetX, 0.6f}, {kPetScale, kPetScale});
    auto* picture = object->AddComponent<engine::SpriteRenderer>();
    picture->sortingOrder = Pet;
    picture->flipX = true;       // the pictures face left; the pet runs to the right
    picture->SetEnabled(false);  // shown once its species is chosen
    auto* animator = object->AddComponent<engine::Animator>();
    animator->target = picture;
    animator->SetEnabled(false);
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.6f);
    body->SetGravityScale(3);
    body->SetFreezeRotation(true);
    auto* outline = object->AddComponent<engine::CapsuleCollider2D>();
    // 0.72 x 0.78 world units, a little inside the picture, whatever the picture's scale.
    outline->size = Vector2{0.715f, 0.78f} / kPetScale;
    outline->offset = {0, -0.065f / kPetScale};
    auto* pet = object->AddComponent<RP_PetController>();
    pet->m_screenInteractionController = taps;
    pet->jumpSound = engine::Resources::LoadAudioClip("sounds/runner_jump");
    pet->hitSound = engine::Resources::LoadAudioClip("sounds/runner_hit");
    // Its shadow stays on the ground while it jumps.
    GameObject* shadowObject = Object(scene, "PetShadow", root, {kPetX, 0});
    Picture(shadowObject, "runner/shadow", Shadow);
    auto* shadow = shadowObject->AddComponent<RP_Shadow>();
    shadow->caster = object;
    shadow->restHeight = 0.36f;  // the body's centre above the ground when it stands
    shadow->width = 0.95f;
    return pet;
}

RP_GameController* AddGame(Scene& scene, RunnerSceneObjects& made, RP_CameraFit& fit) {
    GameObject* root = scene.CreateGameObject("RP_GameController");
    auto* taps = root->AddComponent<RP_ScreenInteractionController>();
    auto* controller = root->AddComponent<RP_GameController>();
    controller->obstacles = ObstacleTemplates();
    controller->spawnPoint = Object(scene, "SpawnPoint", root, {kSpawnX, 0});
    controller->spawnItemParrent = Object(scene, "Obstacles", root, {});
    fit.spawnPoint = controller->spawnPoint;
    AddWorld(scene, root, fit);
    made.pet = AddPet(scene, root, taps);
    made.pet->pets = scene.Find("Catalogues")->GetComponent<PetsRepo>();
    return controller;
}

// ---- the interface ----

ui::Image* Life(Scene& scene, GameObject* lives, const std::string& name, float x) {
    GameObject* heart = Element(scene, name, lives, {0, 0.5f}, {x, 0}, {46, 46});
    ui::Image* image = AddPicture(heart, "art/red-heart");
    image->raycastTarget = false;
    return image;
}

void AddHud(Scene& scene, GameObject* canvas, RP_UI& view, RunnerSceneObjects& made,
            RP_Feedback& feedback) {
    GameObject* lives = Element(scene, "Lives", canvas, {0, 1}, {14, -14}, {176, 60});
    AddPicture(lives, "ui/pill", false)->raycastTarget = false;
    view._1hp = Life(scene, lives, "_1hp", 14);
    view._2hp = Life(scene, lives, "_2hp", 65);
    view._3hp = Life(scene, lives, "_3hp", 116);
    feedback.livesPunch = lives->AddComponent<UIPunch>();
    // The score beside a coin: every cleared obstacle is a coin in the room.
    // Beside the lives, clear of the pause button on the narrowest phone.
    GameObject* score = Element(scene, "ScorePill", canvas, {0, 1}, {200, -14}, {160, 60});
    AddPicture(score, "ui/pill", false)->raycastTarget = false;
    AddIcon(scene, score, "coin", {0, 0.5f}, {10, 0}, 42);
    GameObject* number = Element(scene, "Score", score, {0, 0.5f}, {52, 2}, {100, 52});
    view.Score = AddText(number, "0", {.size = 36, .color = kOnButton});
    feedback.scorePunch = score->AddComponent<UIPunch>();
    GameObject* pause = Element(scene, "PauseButton", canvas, {1, 1}, {-14, -10}, {68, 68});
    made.pauseButton = AddButton(pause, "ui/round_button");
    AddIcon(scene, pause, "pause-button", {0.5f, 0.5f}, {0, 2}, 44);
}

ui::Button* WideButton(Scene& scene, GameObject* panel, const std::string& name, Vector2 at,
                       const std::string& key) {
    GameObject* object = Element(scene, name, panel, {0.5f, 0}, at, {300, 72});
    ui::Button* button = AddButton(object, "ui/button");
    AddLocalised(Filling(scene, "Label", object, 8), key, {.size = 28, .color = kOnButton});
    return button;
}

// The end: a trophy over the panel, the score in big letters, confetti falling over it all.
void AddEndPanel(Scene& scene, GameObject* canvas, RP_UI& view, RunnerSceneObjects& made,
                 RP_Feedback& feedback) {
    GameObject* panelRoot = Filling(scene, "EndGameUI", canvas);
    panelRoot->AddComponent<ui::Image>()->color = kDim;
    GameObject* panel = ContentPanel(scene, panelRoot, {440, 400});
    // Above the ground, so the player sees the pet lying there.
    panel->GetComponent<ui::RectTransform>()->anchoredPosition = {0, 150};
    AddIcon(scene, panel, "trophy", {0.5f, 1}, {0, 40}, 110);
    AddLocalised(Element(scene, "Title", panel, {0.5f, 1}, {0, -78}, {380, 56}),
                 "minigame.gameOver", {.size = 38});
    view.EndGameScore =
        AddText(Element(scene, "EndGameScore", panel, {0.5f, 1}, {0, -146}, {380, 76}), "SCORE: 0",
                {.size = 48});
    made.backToRoomButton =
        WideButton(scene, panel, "BackToRoomButton", {0, 36}, "minigame.backToRoom");
    // Thrown up from behind the trophy, over the panel.
    GameObject* confetti = Element(scene, "Confetti", panelRoot, {0.5f, 0.5f}, {0, 330}, {10, 10});
    feedback.confetti = confetti->AddComponent<UIConfetti>();
    view.EndGameUI = panelRoot;
}

// The bursts at the pet: coins for a point, stars for a hit.
void AddWorldFeedback(Scene& scene, RunnerSceneObjects& made, RP_Feedback& feedback) {
    feedback.game = made.controller;
    feedback.pet = &made.pet->gameObject();
    GameObject* root = &made.controller->gameObject();
    feedback.coins = Object(scene, "CoinBurst", root, {})->AddComponent<engine::ParticleSystem>();
    feedback.coins->LoadPreset("particles/runner_coins");
    feedback.stars = Object(scene, "HitBurst", root, {})->AddComponent<engine::ParticleSystem>();
    feedback.stars->LoadPreset("particles/runner_hit");
}

// The settings view serves as the pause menu: its title says so, its two spare buttons resume
// and leave, and every way of closing it resumes the game.
UIMenuView* AddPauseMenu(Scene& scene, GameObject* canvas, RunnerSceneObjects& made) {
    UIMenuView* menu = UiTemplate::BuildMenu(scene, canvas);
    menu->isClosingViewBackground = false;  // its background resumes the game instead
    menu->Close();
    GameObject* panel = menu->LowButton1->gameObject().parent();
    panel->GetComponent<ui::RectTransform>()->sizeDelta.y += 184;  // room for the two buttons
    if (GameObject* title = panel->FindChild("Title"))
        title->GetComponent<UILocalisedText>()->localisationKey = "minigame.pause";
    made.resumeButton = menu->LowButton1;
    made.leaveButton = menu->LowButton2;
    // One above the other, each wide enough for the longest language.
    float y = 108;
    for (ui::Button* button : {made.resumeButton, made.leaveButton}) {
        button->gameObject().SetActive(true);
        auto* rect = button->GetComponent<ui::RectTransform>();
        rect->sizeDelta = {320, 68};
        rect->anchoredPosition = {0, y};
        y -= 84;
    }
    AddLocalised(Filling(scene, "Label", &made.resumeButton->gameObject(), 6), "minigame.resume",
                 {.size = 26, .color = kOnButton});
    AddLocalised(Filling(scene, "Label", &made.leaveButton->gameObject(), 6), "minigame.backToRoom",
                 {.size = 26, .color = kOnButton});
    return menu;
}

// Every way of closing the pause menu works as the back key does: it closes and resumes.
void WireButtons(RunnerSceneObjects& made) {
    RP_GameController* controller = made.controller;
    auto back = [controller] { controller->BackButton(*controller); };
    made.pauseButton->onClick.AddListener(back);
    made.resumeButton->onClick.AddListener(back);
    made.leaveButton->onClick.AddListener([controller] { controller->CloseGameGoToMainScene(); });
    made.backToRoomButton->onClick.AddListener(
        [controller] { controller->CloseGameGoToMainScene(); });
    made.menu->GetComponent<ui::Button>()->onClick.AddListener(back);
    GameObject* panel = made.menu->LowButton1->gameObject().parent();
    if (GameObject* cross = panel->FindChild("Close")) {
        auto* button = cross->GetComponent<ui::Button>();
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(back);
    }
    ui::Button* pause = made.pauseButton;
    controller->OnGameEnd.Add(
        [pause](RP_GameController&) { pause->gameObject().SetActive(false); });
}

}  // namespace

RunnerSceneObjects BuildRunnerMiniGame(Scene& scene) {
    RunnerSceneObjects made;
    GameObject* canvas = Filling(scene, "UI", nullptr);
    canvas->AddComponent<FontFix>();
    // Made and closed first: a settings view shows itself when it is made.
    made.menu = AddPauseMenu(scene, canvas, made);
    engine::BuildScope build(scene);
    RP_CameraFit* fit = made.camera = AddCamera(scene);
    AddCatalogues(scene);
    BuildAudio(scene);  // the jump and the hit, with the player's sound switch
    made.controller = AddGame(scene, made, *fit);
    made.controller->yieldora = AddMonetisation(scene);
    GameObject* hud = scene.CreateGameObject("HUD", canvas);
    hud->AddComponent<ui::RectTransform>()->Stretch();
    auto* view = hud->AddComponent<RP_UI>();
    view->m_gameControler = made.controller;
    view->menu = made.menu;
    auto* feedback = hud->AddComponent<RP_Feedback>();
    AddWorldFeedback(scene, made, *feedback);
    AddHud(scene, hud, *view, made, *feedback);
    AddEndPanel(scene, hud, *view, made, *feedback);
    made.ui = view;
    WireButtons(made);
    made.menu->gameObject().SetAsLastSibling();  // over the lives, the score and the end panel
    return made;
}
