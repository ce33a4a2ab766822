#pragma once

namespace engine {
class Scene;
}

// Brings the pets into a room built by BuildBaseScene: the pets manager beside the game
// controller (with the pet template and the pets' container) and the dropping template with the
// container the droppings lie in. Call it inside the scene's build, after the game controller's
// object exists, so that the game controller finds the manager when it is created.
void AddPetLife(engine::Scene& scene);

// The room with its pets, the player's input and notification toasts, and nothing else yet:
// for looking at the pets by eye and in scripted runs. Registered as "PetsRoom".
void BuildPetsRoom(engine::Scene& scene);
