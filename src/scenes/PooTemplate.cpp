/*
 * Assembles a dropping on the given object: a picture, a tap area and the Poo component, plus a
 * child broom with its sweeping animation. Poo receives pointers to the picture and the animator,
 * so both are made before they are assigned.
 */
#include "scenes/PooTemplate.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "pets/Poo.h"
#include "room/RoomLayout.h"

void PooTemplate(engine::GameObject& root) {
    const int layer = RoomLayout::Shipped()->layers.droppings;
    root.transform().localScale = {0.55f, 0.55f};
    auto* picture = root.AddComponent<engine::SpriteRenderer>();
    picture->sprite = engine::Resources::LoadSprite("art/pile-of-poo");
    picture->sortingOrder = layer;
    // Measured before the object's scale: 0.9 times 0.55 gives about half a unit across under an
    // unscaled parent.
    root.AddComponent<engine::BoxCollider2D>()->size = {0.9f, 0.9f};
    auto* poo = root.AddComponent<Poo>();
    poo->picture = picture;
    poo->interactionSound = engine::Resources::LoadAudioClip("sounds/mop");

    engine::GameObject* mop = root.scene().CreateGameObject("Mop", &root);
    mop->transform().localPosition = {0, 0.3f};
    auto* broom = mop->AddComponent<engine::SpriteRenderer>();
    broom->sprite = engine::Resources::LoadSprite("art/broom");
    // One step above the dropping, so the broom is drawn over it.
    broom->sortingOrder = layer + 1;
    auto* animator = mop->AddComponent<engine::Animator>();
    animator->target = broom;
    animator->SetController(engine::AnimatorController::Load("animations/mop"));
    poo->mopAnimation = animator;
}
