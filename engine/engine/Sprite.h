#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/Vector2.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Color;

namespace engine {

// A picture loaded from a PNG or an SVG file. SVGs are rasterised at the pixel size they are
// drawn at (rounded up to a size step and cached), so vector art stays crisp on every screen.
class Sprite {
public:
    virtual ~Sprite() = default;

    // Loads a picture from a file path; nullptr (and an error line naming it) when it is
    // missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    virtual const std::string& name() const = 0;
    // Natural size in pixels (an SVG's view box).
    virtual Vector2 pixelSize() const = 0;
    // World units per picture: pixelSize / pixelsPerUnit.
    float pixelsPerUnit = 100;
    // The point of the picture that sits at its object's position, 0..1 from the bottom left.
    Vector2 pivot{0.5f, 0.5f};

    // How many times the picture has been rasterised from its source so far: once per size
    // step it was drawn at (a bitmap never is); a picture wider than the screen once for each
    // run of its columns that came into view, until it was needed whole.
    virtual std::size_t rasterisations() const { return 0; }

    // Draws into a rectangle of the output (pixels), tinted by a colour (alpha included),
    // mirrored horizontally when asked, rotated by degrees clockwise around the rectangle's centre.
    virtual void Draw(SDL_Renderer* renderer, const SDL_FRect& destination, const SDL_Color& tint,
                      bool flipX = false, float angleDegrees = 0) const = 0;
};

}  // namespace engine
