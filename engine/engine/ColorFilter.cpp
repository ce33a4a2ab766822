/*
 * Enters the filter in its scene's ColorFilterSystem on waking and takes it out on destroy.
 */
#include "engine/ColorFilter.h"

#include "engine/ColorFilterSystem.h"
#include "engine/Scene.h"

namespace engine {

void ColorFilter::Awake() {
    scene().System<ColorFilterSystem>().Add(this);
    m_registered = true;
}

void ColorFilter::OnDestroy() {
    // A filter that never registered has nothing to undo.
    if (!m_registered) return;
    if (auto* system = scene().FindSystem<ColorFilterSystem>()) system->Remove(this);
    m_registered = false;
}

}  // namespace engine
