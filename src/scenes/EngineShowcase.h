#pragma once

namespace engine {
class Scene;
}

// A scene that shows the engine's pieces at once, for checking a build by eye and by test:
// a vector sprite, a button labelled in the six languages, a box falling onto a floor, a
// particle burst and a point light in the night tint. Registered as "EngineShowcase".
void BuildEngineShowcase(engine::Scene& scene);
