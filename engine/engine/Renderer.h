#pragma once
#include <optional>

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

    // The output pixels it covers (top-left origin), for renderers that draw a picture of
    // their own making, so that a script can aim at it; none when it shows nothing.
    struct ScreenBox {
        float x = 0, y = 0, w = 0, h = 0;
    };
    virtual std::optional<ScreenBox> ScreenBounds(const Camera&) const { return std::nullopt; }

protected:
    // Subclasses that override these call them first.
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_registered = false;
};

}  // namespace engine
