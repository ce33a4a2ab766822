#include "scenes/PetTemplate.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "pets/MovementController.h"
#include "pets/PetController.h"
#include "pets/PetDebug.h"
#include "pets/PetDialogController.h"
#include "pets/PetMoodController.h"
#include "pets/PetRig.h"
#include "room/RoomLayout.h"

namespace {

engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector2 localPosition) {
    engine::GameObject* child = parent.scene().CreateGameObject(name, &parent);
    child->transform().localPosition = localPosition;
    return child;
}

engine::ParticleSystem* Effect(engine::GameObject& pet, const std::string& name,
                               const std::string& preset, engine::Vector2 localPosition) {
    auto* effect = Child(pet, name, localPosition)->AddComponent<engine::ParticleSystem>();
    effect->LoadPreset(preset);
    return effect;
}

// Shown only while the pet eats, at its mouth; the food gives it its picture and its eating
// animation.
engine::GameObject* Meal(engine::GameObject& pet) {
    engine::GameObject* meal = Child(pet, "Meal", {-0.75f, 0.15f});
    // Kept just over its own pet by the mood controller as the pet moves in depth.
    meal->AddComponent<engine::SpriteRenderer>()->sortingOrder = RoomLayout::Shipped()->layers.meal;
    meal->AddComponent<engine::Animator>();
    meal->SetActive(false);
    return meal;
}

void Bubble(engine::GameObject& pet, PetDialogController& dialog) {
    // Placed over the pet's head by the dialog, as the pet grows and turns.
    engine::GameObject* cloud = Child(pet, "NeedsCloud", {0.7f, 2.0f});
    cloud->transform().localScale = {1.05f, 1.05f};
    auto* cloudPicture = cloud->AddComponent<engine::SpriteRenderer>();
    cloudPicture->sprite = engine::Resources::LoadSprite("art/thought-balloon");
    const int bubbleLayer = RoomLayout::Shipped()->layers.bubble;
    cloudPicture->sortingOrder = bubbleLayer;
    engine::GameObject* icon = Child(*cloud, "NeedImage", {0.02f, 0.08f});
    icon->transform().localScale = {0.5f, 0.5f};
    auto* iconPicture = icon->AddComponent<engine::SpriteRenderer>();
    iconPicture->sortingOrder = bubbleLayer + 1;
    cloud->SetActive(false);  // shown by the pet's first need
    dialog.needsCloud = cloud;
    dialog.needImage = iconPicture;
    dialog.foodNeed = engine::Resources::LoadSprite("art/poultry-leg");
    dialog.loveNeed = engine::Resources::LoadSprite("art/red-heart");
    dialog.hygieneNeed = engine::Resources::LoadSprite("art/soap");
}

}  // namespace

void PetTemplate(engine::GameObject& root) {
    auto* rig = root.AddComponent<PetRig>();
    rig->baseSortingOrder = RoomLayout::Shipped()->layers.pet;
    auto* animator = root.AddComponent<engine::Animator>();
    rig->animator = animator;
    auto* pet = root.AddComponent<PetController>();
    pet->petRig = rig;
    pet->foodAnimation = Meal(root);
    // Placed for an adult standing, its feet at the object's position; the mood controller
    // keeps them over a smaller pet.
    pet->heartsAnimation = Effect(root, "Hearts", "particles/hearts", {-0.3f, 1.6f});
    pet->bublesAnimation = Effect(root, "Bubbles", "particles/bubbles", {0, 0.7f});
    pet->zzzAnimation = Effect(root, "Zzz", "particles/zzz", {-0.2f, 1.0f});
    pet->addCoinAnimation = Effect(root, "Coins", "particles/coins", {0, 1.9f});
    pet->catSound = engine::Resources::LoadAudioClip("sounds/purr");
    pet->dogSound = engine::Resources::LoadAudioClip("sounds/bark");
    pet->washSound = engine::Resources::LoadAudioClip("sounds/bath");
    pet->eatSound = engine::Resources::LoadAudioClip("sounds/eat");
    // Pressed through its box; pets standing on each other meet through their trigger areas.
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->size = {1.7f, 1.6f};
    box->offset = {0.1f, 0.8f};
    auto* area = root.AddComponent<engine::CircleCollider2D>();
    area->isTrigger = true;
    area->radius = 0.5f;
    area->offset = {0.1f, 0.4f};
    root.AddComponent<MovementController>();
    Bubble(root, *root.AddComponent<PetDialogController>());
    root.AddComponent<PetMoodController>();
    if (engine::Application::isDebug()) root.AddComponent<PetDebug>();
}
