/*
 * Keeps the light listed in its scene's LightSystem from Awake until OnDestroy, which does nothing
 * if Awake never ran.
 */
#include "engine/Light2D.h"

#include "engine/LightSystem.h"
#include "engine/Scene.h"

namespace engine {

void Light2D::Awake() {
    scene().System<LightSystem>().Add(this);
    m_registered = true;
}

void Light2D::OnDestroy() {
    if (!m_registered) return;
    if (auto* system = scene().FindSystem<LightSystem>()) system->Remove(this);
    m_registered = false;
}

}  // namespace engine
