#pragma once

namespace engine {
class GameObject;
}

// Builds one dropping under `root`: its picture, the Poo that a tap cleans, and the mop that
// sweeps it away. The game controller places copies of it.
void PooTemplate(engine::GameObject& root);
