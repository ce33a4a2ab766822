#pragma once
#include "engine/Component.h"

namespace engine {

class Camera;
struct Graphics;

// Something drawn into the world (sprites, particle effects). The scene's RenderSystem draws
// every active one, lowest sorting order first; equal orders in the order they were created.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    // Draws through the scene's camera; called by the RenderSystem.
    virtual void Render(const Camera& camera, Graphics& graphics) = 0;

protected:
    // Subclasses that override these call them first.
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_registered = false;
};

}  // namespace engine
