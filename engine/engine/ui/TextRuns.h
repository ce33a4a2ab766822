#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// SDL_ttf's font, as its header declares it.
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Sprite;
}

namespace engine::ui {

class EmojiSet;

// One piece of a line as it is drawn: letters in the label's font, or one emoji's picture.
struct TextRun {
    std::string text;                 // UTF-8: the letters, or the emoji sequence itself
    std::shared_ptr<Sprite> picture;  // set for an emoji drawn from the emoji set
    int width = 0;                    // advance in pixels
};

// How a label's text becomes runs for one font. An emoji sequence that the set holds (skin
// tones, joined sequences, keycaps and flags included) is one picture about the line's height;
// letters stay letters; joiners and variation selectors take no room; anything neither the set
// nor the font can draw becomes the font's replacement character, never an empty box. A
// sequence the set lacks falls back to the font, a joined one part by part.
class TextRuns {
public:
    static std::vector<TextRun> Split(TTF_Font* font, const EmojiSet* emoji, std::string_view text);
    // The advance of the whole text in pixels, as Split would lay it out.
    static int Width(TTF_Font* font, const EmojiSet* emoji, std::string_view text);

    // An emoji picture's side and advance in pixels for a font: about one line.
    static int PictureSide(TTF_Font* font);
    static int PictureAdvance(TTF_Font* font);

    // Byte offsets of what a reader sees as one character: a letter, or a whole emoji sequence
    // (its selectors, skin tone, joined parts or keycap mark included), so that wrapping and
    // backspace never cut one apart.
    static std::size_t NextCharacterEnd(std::string_view text, std::size_t start);
    static std::size_t LastCharacterStart(std::string_view text);
};

}  // namespace engine::ui
