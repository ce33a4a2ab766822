/*
 * Holds plain pointers to renderers, which add and remove themselves, and draws the active ones on
 * each Render call. Every call filters them into a second list and sorts only that, so the first
 * list keeps its order of registration. Construction also gives the physics queries a function for
 * an object's draw order.
 */
#include "engine/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/FrameClear.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Physics2D.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// The highest sorting order of a renderer on the object or on one of its parents.
int DrawOrder(const GameObject& object) {
    // Lets a negative order win over the initial 0: -5 and -2 give -2. With no enabled renderer up
    // the chain the result is 0.
    bool found = false;
    int order = 0;
    for (const GameObject* o = &object; o; o = o->parent())
        for (Renderer* r : o->GetComponents<Renderer>())
            if (r->enabled() && (!found || r->sortingOrder > order)) {
                order = r->sortingOrder;
                found = true;
            }
    return order;
}
}  // namespace

RenderSystem::RenderSystem() {
    Physics2D::SetDrawOrderQuery(DrawOrder);
}

void RenderSystem::Add(Renderer* renderer) {
    if (std::find(m_renderers.begin(), m_renderers.end(), renderer) == m_renderers.end())
        m_renderers.push_back(renderer);
}

void RenderSystem::Remove(Renderer* renderer) {
    std::erase(m_renderers, renderer);
}

namespace {
void ClearTo(const Color& color, Graphics& graphics) {
    ClearFrame(graphics.renderer, graphics.pixels, Color::ToByte(color.r), Color::ToByte(color.g),
               Color::ToByte(color.b));
}
}  // namespace

void RenderSystem::Render(Scene& scene, Graphics& graphics) {
    Camera* camera = Camera::ForScene(scene);
    // Without a camera the frame is not cleared either.
    if (!camera || !graphics.renderer) return;
    camera->SetPixelSize(graphics.width, graphics.height);
    ClearTo(camera->backgroundColor, graphics);
    m_drawList.clear();
    for (Renderer* r : m_renderers)
        if (r->isActiveAndEnabled()) m_drawList.push_back(r);
    // Stable, so equal orders stay as registered: orders 1, 0, 1 draw second, first, third.
    std::stable_sort(
        m_drawList.begin(), m_drawList.end(),
        [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (Renderer* r : m_drawList)
        r->Render(*camera, graphics);
}

}  // namespace engine
