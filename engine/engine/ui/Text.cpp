/*
 * Draws a label in three stages, each reusing its last result while it still holds. LayoutFor
 * breaks the text into lines for a key of text, font, sizes and options; RenderLines turns the
 * runs of those lines into textures for one renderer; DrawLines places them with the current
 * alignment and tint. DrawnBounds runs the same first two stages and repeats the placement without
 * drawing, so a change to where DrawLines puts something has to be made there too.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Compositor.h"
#include "engine/FrameDamage.h"
#include "engine/Scene.h"
#include "engine/SdlTypes.h"
#include "engine/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/EmojiSet.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Text::TextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}

Text::Text() {
    raycastTarget = false;
}

Text::~Text() = default;

// Gathers what the layout depends on. Colour, alignment and the rectangle's position stay out, so
// changing them or moving the label costs no new layout. Sizes become whole pixels: a fontSize of
// 24 at scale 1.5 gives 36.
Text::LayoutKey Text::KeyFor(const Canvas& canvas, const SDL_FRect& rect) const {
    LayoutKey key;
    key.text = text;
    key.font = font;
    key.maxPixels = std::max(1, int(std::lround(fontSize * canvas.scaleFactor())));
    // Held between 1 and maxPixels, so the search in BuildLayout starts from a valid range even
    // when minFontSize exceeds fontSize.
    key.minPixels =
        std::clamp(int(std::lround(minFontSize * canvas.scaleFactor())), 1, key.maxPixels);
    // Rounded down, so a width of 99.8 counts as 99 and a line that fits the key also fits the
    // rectangle.
    key.width = std::max(0, int(std::floor(rect.w)));
    key.height = std::max(0, int(std::floor(rect.h)));
    key.wrap = wrap;
    key.bestFit = bestFit;
    return key;
}

namespace {
// Every emoji sequence holds a character beyond ASCII: a text of plain ASCII has none, and
// its labels (most of them) need not read the emoji set.
bool MayHoldEmoji(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
}  // namespace

TextLayout Text::LayoutAt(Canvas& canvas, const LayoutKey& key, int pixels) const {
    TTF_Font* f = canvas.fonts().Get(key.font, pixels);
    // A zero wrap width would mean "no wrapping": keep at least one pixel.
    return TextLayout::Build(f, key.text, key.wrap ? std::max(1, key.width) : 0,
                             MayHoldEmoji(key.text) ? EmojiSet::Shared() : nullptr);
}

// Best fit takes the largest size whose lines fit the rectangle, searched by halving.
void Text::BuildLayout(Canvas& canvas, const LayoutKey& key) {
    m_usedPixels = key.maxPixels;
    m_layout = LayoutAt(canvas, key, key.maxPixels);
    if (key.bestFit && !m_layout.FitsIn(float(key.width), float(key.height))) {
        // The largest size has just failed, so the search begins one below it. `best` starts at
        // the minimum, which is used even if the text fits at no size. With 6 to 24 and 13 the
        // largest that fits, mid runs 14, 9, 11, 12, 13.
        int lo = key.minPixels, hi = key.maxPixels - 1, best = key.minPixels;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (LayoutAt(canvas, key, mid).FitsIn(float(key.width), float(key.height))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        m_usedPixels = best;
        m_layout = LayoutAt(canvas, key, best);
    }
    // TextLayout::Build leaves the line height 0 without a font; a pixel size of 0 then makes Draw
    // and DrawnBounds return early.
    if (m_layout.lineHeight() == 0) m_usedPixels = 0;  // no font
}

const TextLayout& Text::LayoutFor(Canvas& canvas, const SDL_FRect& rect) {
    LayoutKey key = KeyFor(canvas, rect);
    if (m_key && *m_key == key) return m_layout;
    BuildLayout(canvas, key);
    m_key = std::move(key);
    // The pieces hold pointers to runs inside the replaced layout, so they must go with it.
    m_linePieces.clear();
    m_texturesFor = nullptr;
    return m_layout;
}

const TextLayout& Text::layout() {
    RectTransform* rt = rectTransform();
    // Without an element the text is laid out for an empty rectangle.
    SDL_FRect rect = rt ? rt->screenRect() : SDL_FRect{};
    return LayoutFor(Canvas::Of(scene()), rect);
}

int Text::usedPixelSize() {
    // Run for its effect: m_usedPixels is set while the layout is built.
    layout();
    return m_usedPixels;
}

// Letters are rendered white once; the colour is a texture modulation at drawing time. Emoji
// pictures keep their rasters in the picture, one per size, shared by every label.
void Text::RenderLines(SDL_Renderer* renderer) {
    // A texture belongs to the renderer that created it, so a different renderer means rendering
    // every line again.
    if (m_texturesFor == renderer && m_linePieces.size() == m_layout.lines().size()) return;
    m_linePieces.clear();
    m_texturesFor = renderer;
    TTF_Font* f = Canvas::Of(scene()).fonts().Get(font, m_usedPixels);
    for (const TextLayout::Line& line : m_layout.lines()) {
        std::vector<Piece>& pieces = m_linePieces.emplace_back();
        int x = 0;
        for (const TextRun& run : line.runs) {
            // Points into m_layout, which stays unchanged until LayoutFor clears the pieces; x is
            // the sum of the widths of the runs before this one.
            Piece piece{nullptr, nullptr, &run, x};
            x += run.width;
            if (!run.picture) RenderLetters(renderer, f, run.text, piece);
            pieces.push_back(std::move(piece));
        }
    }
}

void Text::RenderLetters(SDL_Renderer* renderer, TTF_Font* f, const std::string& letters,
                         Piece& piece) {
    // With no font, an empty run or a failed render, `letters` stays null and DrawPiece skips the
    // run. Later runs keep their places, since x counts run widths and not textures.
    SDL_Surface* surface = f && !letters.empty()
                               ? TTF_RenderUTF8_Blended(f, letters.c_str(), {255, 255, 255, 255})
                               : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    software::Frame frame;
    // Made from the surface's pixels, so it has to come before the surface is freed.
    if (surface && software::FrameFor(renderer, frame))
        piece.drawn = software::Picture::Make(*surface, frame);
    if (surface) SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    piece.letters = TexturePtr(texture);
}

float Text::FirstLineTop(const SDL_FRect& rect) const {
    // Counts at least one line, so the caret of an empty field is aligned like a line of text.
    // With a height of 100, two lines of 30 and a share of 0.5, the text starts 20 down; text
    // taller than the rectangle gives a negative offset.
    int lines = std::max<int>(1, int(m_layout.lines().size()));
    float free = rect.h - float(lines * m_layout.lineHeight());
    return rect.y + std::floor(free * AlignShare(verticalAlign));
}

float Text::LineLeft(const SDL_FRect& rect, int lineWidth) const {
    return rect.x + std::floor((rect.w - float(lineWidth)) * AlignShare(horizontalAlign));
}

void Text::DrawLines(const DrawContext& context) {
    SDL_Color tint = ToSdl(drawColor());
    float y = FirstLineTop(context.rect);
    for (std::size_t i = 0; i < m_linePieces.size(); ++i) {
        // m_linePieces and the layout's lines run in parallel, one entry each, so the same index
        // serves both.
        float left = LineLeft(context.rect, m_layout.lines()[i].width);
        for (const Piece& piece : m_linePieces[i])
            DrawPiece(context, piece, left, y, tint);
        y += float(m_layout.lineHeight());
    }
    if (m_caretVisible) DrawCaret(context, tint);
}

// An emoji sits in the middle of its advance and of the line, at whole pixels, so that its
// raster is copied rather than resampled.
void Text::DrawPiece(const DrawContext& context, const Piece& piece, float left, float top,
                     SDL_Color tint) const {
    if (SDL_Texture* texture = piece.letters.get()) {
        // Letters are copied at their size, on whole pixels as SDL places a copy.
        software::Frame frame;
        // Takes the copy by hand when the piece has a picture, the renderer offers a frame and the
        // picture fits that frame; otherwise the texture goes through SDL below.
        if (piece.drawn && software::FrameFor(context.renderer, frame) &&
            piece.drawn->Fits(frame)) {
            software::Draw(frame, *piece.drawn, int(left + float(piece.x)), int(top),
                           {tint.r, tint.g, tint.b, tint.a});
            return;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_FRect dst{left + float(piece.x), top, float(w), float(h)};
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        software::DrawnBySdl(context.renderer);
        SDL_RenderCopyF(context.renderer, texture, nullptr, &dst);
        return;
    }
    if (!piece.run->picture) return;
    SDL_FRect dst = EmojiRect(context, piece, left, top);
    piece.run->picture->Draw(context.renderer, dst, SDL_Color{255, 255, 255, tint.a});
}

SDL_FRect Text::EmojiRect(const DrawContext& context, const Piece& piece, float left,
                          float top) const {
    TTF_Font* f = context.canvas.fonts().Get(font, m_usedPixels);
    // The square is centred in the run's advance and in the line: a side of 24 in an advance of 30
    // and a line of 32 starts 3 pixels in and 4 down.
    float side = float(TextRuns::PictureSide(f));
    return {std::round(left + float(piece.x) + (float(piece.run->width) - side) / 2),
            std::round(top + (float(m_layout.lineHeight()) - side) / 2), side, side};
}

SDL_FRect Text::CaretRect(const DrawContext& context) const {
    const auto& lines = m_layout.lines();
    // Without lines the width is 0, so the caret stands where an empty line would be aligned.
    int lastWidth = lines.empty() ? 0 : lines.back().width;
    float top = FirstLineTop(context.rect) +
                float(std::max<int>(0, int(lines.size()) - 1) * m_layout.lineHeight());
    // Grows with the text: 24 pixels give 24 / 14, rounded to 2, while at 6 the minimum of 1
    // holds.
    float thickness = std::max(1.0f, std::round(float(m_usedPixels) / 14.0f));
    return {LineLeft(context.rect, lastWidth) + float(lastWidth), top, thickness,
            float(m_layout.lineHeight())};
}

void Text::DrawCaret(const DrawContext& context, SDL_Color tint) const {
    SDL_FRect caret = CaretRect(context);
    // Fills use the renderer's own blend mode, not that of a texture; without blending the tint's
    // alpha would have no effect.
    SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(context.renderer, tint.r, tint.g, tint.b, tint.a);
    software::DrawnBySdl(context.renderer);
    SDL_RenderFillRectF(context.renderer, &caret);
}

namespace {
// The smallest rectangle holding both; an empty `into` takes `r`.
void Grow(SDL_FRect& into, bool& any, const SDL_FRect& r) {
    // The flag marks emptiness, so the caller's `into` may hold anything at first. After that {0,
    // 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
    if (!any) {
        into = r;
        any = true;
        return;
    }
    const float x0 = std::min(into.x, r.x), y0 = std::min(into.y, r.y);
    const float x1 = std::max(into.x + into.w, r.x + r.w),
                y1 = std::max(into.y + into.h, r.y + r.h);
    into = {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// The lines as DrawLines places them: letters at their rendered size, emoji in their squares.
bool Text::DrawnBounds(const DrawContext& context, SDL_FRect& bounds) {
    LayoutFor(context.canvas, context.rect);
    // The same conditions under which Draw shows nothing; `bounds` is left untouched.
    if (m_usedPixels == 0 || drawColor().a == 0) return false;
    RenderLines(context.renderer);
    bool any = false;
    float y = FirstLineTop(context.rect);
    for (std::size_t i = 0; i < m_linePieces.size(); ++i) {
        float left = LineLeft(context.rect, m_layout.lines()[i].width);
        for (const Piece& piece : m_linePieces[i]) {
            int w = 0, h = 0;
            // Asks the texture for its size, as DrawPiece does, because the run's width is an
            // advance and need not equal it.
            if (piece.letters) SDL_QueryTexture(piece.letters.get(), nullptr, nullptr, &w, &h);
            if (piece.letters)
                Grow(bounds, any, {left + float(piece.x), y, float(w), float(h)});
            else if (piece.run->picture)
                Grow(bounds, any, EmojiRect(context, piece, left, y));
        }
        y += float(m_layout.lineHeight());
    }
    if (m_caretVisible) Grow(bounds, any, CaretRect(context));
    if (any && bestFit) {  // drawn through a clip of its rectangle
        const SDL_FRect& r = context.rect;
        const float x0 = std::max(bounds.x, r.x), y0 = std::max(bounds.y, r.y);
        const float x1 = std::min(bounds.x + bounds.w, r.x + r.w),
                    y1 = std::min(bounds.y + bounds.h, r.y + r.h);
        // Text wholly outside the rectangle gives a size of 0 here, not a negative one.
        bounds = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return any;
}

void Text::Draw(const DrawContext& context) {
    // Comes first: the pixel size tested next and the lines rendered after it both stem from this
    // layout.
    LayoutFor(context.canvas, context.rect);
    if (m_usedPixels == 0 || drawColor().a == 0 || context.canvas.clipEmpty()) return;
    RenderLines(context.renderer);
    // A fitted label promises to stay inside its rectangle, even at its smallest size.
    if (bestFit) context.canvas.PushClip(context.rect);
    // Tested again because the label's own rectangle may have emptied the clip. PopClip stands
    // outside this test, so each push is matched.
    if (!context.canvas.clipEmpty()) DrawLines(context);
    if (bestFit) context.canvas.PopClip();
}

}  // namespace engine::ui
