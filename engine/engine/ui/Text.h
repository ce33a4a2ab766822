#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

struct SDL_Color;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::software {
class Picture;
}

namespace engine::ui {

class Canvas;

// A text label drawn with SDL_ttf inside its element's rectangle: wrapped, aligned and, when
// asked, shrunk until it fits, since the six languages differ in length. Emoji are drawn inline
// as pictures of the emoji set, about one line high and in their own colours. The rendered
// lines are kept until the text, the font, the size or the rectangle change; the colour is
// applied when drawing (to emoji only its opacity). Labels do not catch presses unless told to.
class Text final : public Graphic {
public:
    Text();
    ~Text() override;

    std::string text;  // UTF-8
    std::string font = FontLibrary::kDefaultFont;
    float fontSize = 24;  // canvas units
    HorizontalAlign horizontalAlign = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;       // break lines at the rectangle's width
    bool bestFit = false;   // shrink (down to minFontSize) until the text fits the rectangle
    float minFontSize = 6;  // canvas units

    // The input field's caret, drawn after the last letter.
    void SetCaretVisible(bool visible) { m_caretVisible = visible; }
    bool caretVisible() const { return m_caretVisible; }

    // The lines as they are drawn now (after best fit); empty when no font could be opened.
    const TextLayout& layout();
    // The font size in pixels the label is drawn at; 0 when no font could be opened.
    int usedPixelSize();

    void Draw(const DrawContext& context) override;
    bool DrawnBounds(const DrawContext& context, SDL_FRect& bounds) override;

private:
    struct LayoutKey {
        std::string text, font;
        int maxPixels = 0, minPixels = 0, width = 0, height = 0;
        bool wrap = false, bestFit = false;
        bool operator==(const LayoutKey&) const = default;
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    // A run of a line as drawn: rendered letters, or an emoji picture (drawn by the picture).
    struct Piece {
        TexturePtr letters;
        // The same letters for a frame drawn by hand (headless, a window without a graphics card).
        std::shared_ptr<const software::Picture> drawn;
        const TextRun* run = nullptr;
        int x = 0;  // pixels from the line's left
    };

    const TextLayout& LayoutFor(Canvas& canvas, const SDL_FRect& rect);
    LayoutKey KeyFor(const Canvas& canvas, const SDL_FRect& rect) const;
    void BuildLayout(Canvas& canvas, const LayoutKey& key);
    TextLayout LayoutAt(Canvas& canvas, const LayoutKey& key, int pixels) const;
    void RenderLines(SDL_Renderer* renderer);
    static void RenderLetters(SDL_Renderer* renderer, TTF_Font* f, const std::string& letters,
                              Piece& piece);
    void DrawLines(const DrawContext& context);
    void DrawPiece(const DrawContext& context, const Piece& piece, float left, float top,
                   SDL_Color tint) const;
    void DrawCaret(const DrawContext& context, SDL_Color tint) const;
    // Where an emoji of a line is drawn, and the caret.
    SDL_FRect EmojiRect(const DrawContext& context, const Piece& piece, float left,
                        float top) const;
    SDL_FRect CaretRect(const DrawContext& context) const;
    float FirstLineTop(const SDL_FRect& rect) const;
    float LineLeft(const SDL_FRect& rect, int lineWidth) const;

    std::optional<LayoutKey> m_key;
    TextLayout m_layout;
    int m_usedPixels = 0;
    std::vector<std::vector<Piece>> m_linePieces;  // one list per line of m_layout
    SDL_Renderer* m_texturesFor = nullptr;
    bool m_caretVisible = false;
};

}  // namespace engine::ui
