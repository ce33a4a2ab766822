#pragma once

namespace engine {
class GameObject;
}

// Builds one pet under `root`: its breed's puppet with the animator that poses it (standing,
// sitting, walking, lying, sleeping, eating, stroked, washed, dead; the controller of its age
// stage is given when it starts) and the face that shows its mood, the pet's life,
// walking and speech bubble, the meal shown at the tap point, and the hearts, soap bubbles,
// sleep and coin effects, the box that takes presses and the trigger area that keeps pets
// apart. The pets manager places copies of it.
void PetTemplate(engine::GameObject& root);
