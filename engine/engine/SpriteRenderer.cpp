/*
 * Turns an object's transform, its animation pose and the sprite's size and pivot into a rotated
 * rectangle on the output, then draws the sprite there. Render takes the rectangle from
 * PlacementOn and stops early when there is none, when the tint is fully transparent or when the
 * rectangle misses the output. Sizes stay in world units until the camera's scale makes them
 * pixels.
 */
#include "engine/SpriteRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
bool OffScreen(const SDL_FRect& r, const Graphics& g) {
    // The bounding circle of the rotated rectangle, so rotated sprites are never cut.
    float radius = 0.5f * std::sqrt(r.w * r.w + r.h * r.h);
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    return cx + radius < 0 || cy + radius < 0 || cx - radius > float(g.width) ||
           cy - radius > float(g.height);
}
}  // namespace

std::optional<SpriteRenderer::Placement> SpriteRenderer::PlacementOn(const Camera& camera) const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return std::nullopt;
    const Transform& t = transform();
    Vector2 scale = t.lossyScale();
    Placement p;
    // Two mirrorings cancel, so flipX on an object with a negative x scale draws unmirrored. The
    // widths below use absolute values, so that sign survives only here.
    p.mirrored = flipX != (scale.x < 0);
    float sign = p.mirrored ? -1.0f : 1.0f;
    Vector2 natural = sprite->pixelSize() / sprite->pixelsPerUnit;
    float worldW = natural.x * std::abs(scale.x * pose.scale.x);
    float worldH = natural.y * std::abs(scale.y * pose.scale.y);
    // Mirroring reverses the pose's turn: a pose of 10 degrees on an object at 30 gives 40, or 20
    // when mirrored.
    float degrees = t.rotation() + sign * pose.rotation;
    // The pivot sits at the position: the picture's centre is off it by the pivot's offset.
    Vector2 pivotOffset{(0.5f - sprite->pivot.x) * worldW * sign,
                        (0.5f - sprite->pivot.y) * worldH};
    Vector2 offset{pose.offset.x * sign, pose.offset.y};
    Vector2 screen =
        camera.WorldToScreenPoint(t.position() + offset + pivotOffset.Rotated(degrees));
    float ppu = camera.pixelsPerUnit();
    p.width = worldW * ppu;
    p.height = worldH * ppu;
    p.x = screen.x - p.width / 2;
    p.y = screen.y - p.height / 2;
    // World angles run counter-clockwise, SDL's clockwise.
    p.angle = -degrees;
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    return p;
}

void SpriteRenderer::Render(const Camera& camera, Graphics& graphics) {
    std::optional<Placement> p = PlacementOn(camera);
    if (!p) return;
    SDL_FRect rect{p->x, p->y, p->width, p->height};
    SDL_Color tint{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                   Color::ToByte(color.a * pose.alpha)};
    if (tint.a == 0 || OffScreen(rect, graphics)) return;
    sprite->Draw(graphics.renderer, rect, tint, p->mirrored, p->angle);
}

}  // namespace engine
