/*
 * Enters a renderer in its scene's RenderSystem on Awake and withdraws it on OnDestroy.
 */
#include "engine/Renderer.h"

#include "engine/RenderSystem.h"
#include "engine/Scene.h"

namespace engine {

void Renderer::Awake() {
    scene().System<RenderSystem>().Add(this);
    m_registered = true;
}

void Renderer::OnDestroy() {
    // Never awoken, so never added.
    if (!m_registered) return;
    if (auto* system = scene().FindSystem<RenderSystem>()) system->Remove(this);
    m_registered = false;
}

}  // namespace engine
