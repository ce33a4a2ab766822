#pragma once

namespace engine {
class Scene;
}

// Assembles the main scene, the room: what the editor would have made of it.
void BuildBaseScene(engine::Scene& scene);
