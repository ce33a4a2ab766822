#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/RenderOrder.h"
#include "engine/SceneSystem.h"
#include "engine/SoftwareDrawing.h"

struct SDL_Surface;

namespace engine {

class ColorFilter;

// Multiplies the whole finished frame by the scene's active colour filters, last of all.
class ColorFilterSystem final : public SceneSystem {
public:
    void Add(ColorFilter* filter);
    void Remove(ColorFilter* filter);
    // The product of the active filters' colours; white when there is none.
    Color CombinedColor() const;
    // The colour as the bytes a frame is multiplied by; false when the frame stays as it is.
    bool FrameColour(std::array<std::uint8_t, 3>& colour) const;

    // Told by the light pass, which multiplied this frame's pixels by `colour` as it lit
    // them, all but those of `left` (where the interface is drawn after the light): only those
    // are tinted at the end of this frame.
    void TintedWhileLit(const SDL_Surface& pixels, const std::array<std::uint8_t, 3>& colour,
                        const software::CoveredSpans& left);
    // Forgets what the light pass said, for a frame that it lights (or not) anew.
    void ForgetTintedWhileLit() { m_tinted.pixels = nullptr; }

    void Render(Scene& scene, Graphics& graphics) override;
    int RenderOrder() const override { return RenderOrder::PostProcessing; }

    // Frames finished over the interface's places only, the rest tinted with the light.
    std::uint64_t framesTintedWhileLit() const { return m_framesTintedWhileLit; }

private:
    std::vector<ColorFilter*> m_filters;
    std::uint64_t m_framesTintedWhileLit = 0;
    struct TintedFrame {
        const SDL_Surface* pixels = nullptr;  // none: the whole frame is left to tint
        long frame = 0;
        std::array<std::uint8_t, 3> colour{};
        software::CoveredSpans left;
    } m_tinted;
};

}  // namespace engine
