/*
 * Fills the given scene with samples of the engine's pieces by code alone. BuildEngineShowcase
 * places the camera, the cat and the burst itself and leaves the physics pair, the buttons and the
 * lights to a helper each. The helpers share nothing but the scene in which they create their
 * objects. Where pictures overlap, sortingOrder decides which is in front, not the order of
 * creation. Reburst is the one component defined here, and it goes on working after the build.
 */
#include "scenes/EngineShowcase.h"

#include <array>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/ColorFilter.h"
#include "engine/Light2D.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

// Sets the burst off again whenever it has played out, so that every frame shows sparks.
class Reburst final : public engine::Component {
protected:
    void Update() override {
        // Looked up on each update rather than kept, so Reburst needs no wiring; on an object
        // without a particle system it does nothing.
        auto* burst = GetComponent<engine::ParticleSystem>();
        // A burst still playing is left alone, so it is not cut short and started over.
        if (burst && !burst->isPlaying()) burst->Play();
    }
};
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

// Makes an object with one sprite, scaled evenly and drawn at `order`. The floor is at 0, the cat
// at 1 and the box at 2, so the box stays in front of both.
GameObject* Picture(Scene& scene, const char* name, const char* art, Vector2 at, float scale,
                    int order) {
    GameObject* object = scene.CreateGameObject(name);
    object->transform().localPosition = at;
    object->transform().localScale = {scale, scale};
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite(art);
    renderer->sortingOrder = order;
    return object;
}

// A floor the box lands on, and the box (a gift picture) falling from above.
void AddPhysics(Scene& scene) {
    GameObject* floor = Picture(scene, "Floor", "art/brick", {0, -4.2f}, 1, 0);
    // Replaces the even scale set by Picture, stretching the brick sideways only.
    floor->transform().localScale = {6, 1};
    floor->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    GameObject* box = Picture(scene, "FallingBox", "art/wrapped-gift", {1.2f, 3}, 1.2f, 2);
    box->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    // The box alone gets a rigid body; the floor has just a collider, so it stays put while the
    // box falls onto it.
    box->AddComponent<engine::Rigidbody2D>();
}

// One button per language, each with the word for "Play".
void AddButtons(Scene& scene) {
    const std::array<const char*, 6> labels = {"Play",  "¡Jugar!", "Spielen",
                                               "Грати", "Играть",  "Zagraj grę"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        GameObject* button = scene.CreateGameObject(std::string("Button ") + labels[i]);
        auto* rect = button->AddComponent<engine::ui::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->sizeDelta = {220, 54};
        // Counted down from the top edge of the canvas. Rows are 66 apart and 54 high, which
        // leaves 12 between them: the first is at -60 and the sixth (i = 5) at -60 - 330 = -390.
        rect->anchoredPosition = {0, -60.0f - float(i) * 66};
        button->AddComponent<engine::ui::Image>()->color = engine::Color32{51, 115, 217, 255};
        button->AddComponent<engine::ui::Button>();
        GameObject* label = scene.CreateGameObject("Label", button);
        auto* labelRect = label->AddComponent<engine::ui::RectTransform>();
        // The label fills its button, so text centred in the label is centred on the button too.
        labelRect->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->text = labels[i];
        text->fontSize = 30;
        text->horizontalAlign = engine::ui::HorizontalAlign::Center;
        text->verticalAlign = engine::ui::VerticalAlign::Middle;
    }
    scene.System<engine::ui::Canvas>();
}

void AddNight(Scene& scene) {
    GameObject* global = scene.CreateGameObject("Global Light");
    auto* ambient = global->AddComponent<engine::Light2D>();
    ambient->lightType = engine::Light2D::Type::Global;
    ambient->intensity = 0.35f;
    GameObject* lamp = scene.CreateGameObject("Point Light");
    // The cat's own position, so that the lamp picks it out of the dimness left by the 0.35 global
    // light.
    lamp->transform().localPosition = {-1.2f, -2.5f};
    auto* light = lamp->AddComponent<engine::Light2D>();
    light->intensity = 1;
    light->radius = 2.2f;
    light->color = Color(1, 0.85f, 0.55f);
    scene.CreateGameObject("Night Filter")->AddComponent<engine::ColorFilter>()->color =
        Color(0.825f, 0.8f, 1, 1);
}

}  // namespace

void BuildEngineShowcase(Scene& scene) {
    GameObject* camera = scene.CreateGameObject("Main Camera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color(0.6f, 0.75f, 0.6f);
    Picture(scene, "Cat", "art/cat", {-1.2f, -2.5f}, 1.6f, 1);
    AddPhysics(scene);
    GameObject* burst = scene.CreateGameObject("Burst");
    // On the box's path: both are at x = 1.2, and the box starts from y = 3.
    burst->transform().localPosition = {1.2f, -1.5f};
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    particles->LoadPreset("particles/burst");
    particles->playOnAwake = true;
    // Must be on the same object as the particle system, because Reburst looks for it there.
    burst->AddComponent<Reburst>();
    AddButtons(scene);
    AddNight(scene);
}
