/*
 * Draws a sprite or a plain coloured rectangle, optionally cut to a share of its width. Draw and
 * DrawnBounds both go through PictureRect and Shown, so the reported bounds match what is painted;
 * a change to one must be made in the other.
 */
#include "engine/ui/Image.h"

#include <SDL.h>
#include "engine/Compositor.h"
#include "engine/FrameDamage.h"
#include "engine/SdlTypes.h"
#include "engine/ui/DrawContext.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // Putting both anchors on one point ends any stretching, so sizeDelta alone sets the size.
    rt->SetAnchors(rt->anchorMin, rt->anchorMin);
    rt->sizeDelta = sprite->pixelSize();
}

SDL_FRect Image::PictureRect(const SDL_FRect& rect) const {
    if (!preserveAspect || !sprite) return rect;
    Vector2 natural = sprite->pixelSize();
    if (natural.x <= 0 || natural.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The smaller ratio makes both sides fit: a 200x100 sprite in a 100x100 rectangle gets scale
    // 0.5, becomes 100x50 and sits 25 pixels down.
    float scale = std::min(rect.w / natural.x, rect.h / natural.y);
    float w = natural.x * scale, h = natural.y * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

void Image::DrawWhole(const DrawContext& context, const SDL_FRect& destination,
                      SDL_Color tint) const {
    if (sprite) {
        sprite->Draw(context.renderer, destination, tint);
        return;
    }
    // A frame in memory is filled by hand: SDL's blended fill goes through a generic loop.
    software::Frame frame;
    if (software::FrameFor(context.renderer, frame)) {
        software::Fill(frame, destination.x, destination.y, destination.w, destination.h,
                       {tint.r, tint.g, tint.b, tint.a});
        return;
    }
    // Set on each fill, as the renderer keeps its blend mode and colour between calls.
    SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(context.renderer, tint.r, tint.g, tint.b, tint.a);
    software::DrawnBySdl(context.renderer);
    SDL_RenderFillRectF(context.renderer, &destination);
}

SDL_FRect Image::Shown(const SDL_FRect& destination, float fill) const {
    SDL_FRect shown = destination;
    shown.w *= fill;
    // Keeps the right edge fixed: 200 wide at fill 0.25 shows 50 pixels, starting 150 from the
    // left.
    if (fillOrigin == FillOrigin::Right) shown.x = destination.x + destination.w - shown.w;
    return shown;
}

bool Image::DrawnBounds(const DrawContext& context, SDL_FRect& bounds) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // The same early exits as in Draw, except for the clip, which these bounds leave out.
    if (drawColor().a == 0 || fill <= 0) return false;
    bounds = Shown(PictureRect(context.rect), std::min(fill, 1.0f));
    return true;
}

void Image::Draw(const DrawContext& context) {
    SDL_Color tint = ToSdl(drawColor());
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (tint.a == 0 || fill <= 0 || context.canvas.clipEmpty()) return;
    SDL_FRect destination = PictureRect(context.rect);
    if (fill >= 1) {
        DrawWhole(context, destination, tint);
        return;
    }
    // A partly filled picture is drawn whole through a clip, so it is cut rather than squeezed.
    SDL_FRect shown = Shown(destination, fill);
    context.canvas.PushClip(shown);
    if (!context.canvas.clipEmpty()) DrawWhole(context, destination, tint);
    // Runs even when the clip came out empty, so each push has its pop.
    context.canvas.PopClip();
}

}  // namespace engine::ui
