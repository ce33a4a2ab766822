/*
 * Gives a scene its pets: a PetsManager on the existing GameController object, the templates for
 * pets and droppings, and the containers they go into. BuildPetsRoom does this after the base
 * scene, then adds input and toasts.
 */
#include "scenes/PetsInRoom.h"

#include <cassert>

#include "core/GameController.h"
#include "core/PlayerInput.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "pets/PetsManager.h"
#include "platform/NotificationToast.h"
#include "scenes/BaseScene.h"
#include "scenes/PetTemplate.h"
#include "scenes/PooTemplate.h"

void AddPetLife(engine::Scene& scene) {
    engine::GameObject* controllerObject = scene.Find("GameController");
    assert(controllerObject && "the game controller's object comes first");
    auto* manager = controllerObject->AddComponent<PetsManager>();
    manager->petTemplate = PetTemplate;
    manager->petsPlase = scene.CreateGameObject("Pets");
    auto* controller = controllerObject->GetComponent<GameController>();
    controller->pooTemplate = PooTemplate;
    // The room's items container holds the droppings once the room has one.
    controller->pooParent = scene.Find("FlatItemsContainer");
    // Without a room there is no items container to find, so the droppings get one of their own.
    if (!controller->pooParent) controller->pooParent = scene.CreateGameObject("Droppings");
}

void BuildPetsRoom(engine::Scene& scene) {
    // Has to come first: AddPetLife looks up the GameController object by name.
    BuildBaseScene(scene);
    AddPetLife(scene);
    scene.CreateGameObject("PlayerInput")->AddComponent<PlayerInput>();
    scene.CreateGameObject("NotificationToast")->AddComponent<platform::NotificationToast>();
}
