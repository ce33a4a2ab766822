#pragma once
#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture or, without a sprite, a plain coloured rectangle (panels, backgrounds, bars).
class Image final : public Graphic {
public:
    enum class FillOrigin { Left, Right };

    std::shared_ptr<Sprite> sprite;  // may be empty: a rectangle of `color`
    // Share of the width shown (0..1), from `fillOrigin`: a horizontal bar.
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Keeps the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;

    // Makes the element as large as the sprite's own size in pixels.
    void SetNativeSize();

    void Draw(const DrawContext& context) override;
    bool DrawnBounds(const DrawContext& context, SDL_FRect& bounds) override;

private:
    SDL_FRect PictureRect(const SDL_FRect& rect) const;
    // The part of the picture a bar filled to `fill` shows.
    SDL_FRect Shown(const SDL_FRect& destination, float fill) const;
    void DrawWhole(const DrawContext& context, const SDL_FRect& destination, SDL_Color tint) const;
};

}  // namespace engine::ui
