/*
 * Keeps a list of the cameras that have woken, picks the active one from it, and converts between
 * output pixels and world units. Both conversions rest on pixelsPerUnit, which depends on the view
 * height alone; the visible width follows from the output's shape.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/RenderSystem.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {
// Every created camera, in creation order.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Called on destroy and again from the destructor; erasing a camera that is no longer listed does
// nothing.
void Forget(Camera* camera) {
    std::erase(Cameras(), camera);
}
}  // namespace

Camera::~Camera() {
    Forget(this);
}

// A camera means the scene's world is drawn, even before anything is in it.
void Camera::Awake() {
    Cameras().push_back(this);
    scene().System<RenderSystem>();
}

void Camera::OnDestroy() {
    Forget(this);
}

Camera* Camera::main() {
    if (Scene* current = SceneManager::Current())
        if (Camera* camera = ForScene(*current)) return camera;
    // Also reached when the current scene has no active camera, so the result may belong to
    // another scene.
    for (Camera* camera : Cameras())
        if (camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

Camera* Camera::ForScene(const Scene& scene) {
    for (Camera* camera : Cameras())
        if (&camera->scene() == &scene && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way, so that pixelsPerUnit stays above zero and can be divided by.
    m_pixelWidth = std::max(1, width);
    m_pixelHeight = std::max(1, height);
}

float Camera::pixelsPerUnit() const {
    // By default 960 / (2 x 5) = 96 pixels per unit. The floor keeps a zero size from dividing by
    // zero.
    return float(m_pixelHeight) / (2.0f * std::max(orthographicSize, 1e-4f));
}

float Camera::halfWidth() const {
    return float(m_pixelWidth) / 2.0f / pixelsPerUnit();
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 centre = transform().position();
    float ppu = pixelsPerUnit();
    // Screen y runs down, world y up: with the defaults, screen y 0 lies 480 / 96 = 5 units above
    // the centre.
    return {centre.x + (screen.x - float(m_pixelWidth) / 2.0f) / ppu,
            centre.y - (screen.y - float(m_pixelHeight) / 2.0f) / ppu};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    Vector2 centre = transform().position();
    float ppu = pixelsPerUnit();
    return {float(m_pixelWidth) / 2.0f + (world.x - centre.x) * ppu,
            float(m_pixelHeight) / 2.0f - (world.y - centre.y) * ppu};
}

}  // namespace engine
