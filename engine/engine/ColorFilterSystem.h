#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/RenderOrder.h"
#include "engine/SceneSystem.h"

namespace engine {

class ColorFilter;

// Multiplies the whole finished frame by the scene's active colour filters, last of all.
class ColorFilterSystem final : public SceneSystem {
public:
    void Add(ColorFilter* filter);
    void Remove(ColorFilter* filter);
    // The product of the active filters' colours; white when there is none.
    Color CombinedColor() const;

    void Render(Scene& scene, Graphics& graphics) override;
    int RenderOrder() const override { return RenderOrder::PostProcessing; }

private:
    std::vector<ColorFilter*> m_filters;
};

}  // namespace engine
