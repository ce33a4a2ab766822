#pragma once
#include <vector>

#include "engine/RenderOrder.h"
#include "engine/SceneSystem.h"

namespace engine {

class Renderer;

// Draws a scene's world: clears to the camera's background, then every active renderer through
// the scene's camera, sorted by sorting order (equal orders: first created, first drawn).
class RenderSystem final : public SceneSystem {
public:
    // Tells the physics queries which object is drawn on top, so that a tap finds what the
    // player sees.
    RenderSystem();

    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);

    void Render(Scene& scene, Graphics& graphics) override;
    int RenderOrder() const override { return RenderOrder::World; }

private:
    std::vector<Renderer*> m_renderers;  // in the order they were created
    std::vector<Renderer*> m_drawList;   // reused every frame
};

}  // namespace engine
