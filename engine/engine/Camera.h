#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class Scene;

// The orthographic view of the world: centred on its object's position, showing
// `orthographicSize` world units above and below the centre. Screen points are pixels of the
// output, origin top-left, y downwards.
class Camera final : public Component {
public:
    float orthographicSize = 5;              // world units, half the view height
    Color backgroundColor = Color::Black();  // the world is drawn over it

    // The first active camera of the current scene (or of any scene when none is current).
    static Camera* main();
    // The first active camera of a scene; nullptr when it has none.
    static Camera* ForScene(const Scene& scene);

    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    // Output pixels per world unit.
    float pixelsPerUnit() const;
    // Half the view width in world units.
    float halfWidth() const;

    // The output size in pixels; the drawing sets it every frame (540 x 960 until then).
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    void SetPixelSize(int width, int height);

    ~Camera() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int m_pixelWidth = 540;
    int m_pixelHeight = 960;
};

}  // namespace engine
