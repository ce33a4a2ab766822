#pragma once
#include <string>
#include <string_view>
#include <vector>

// SDL_ttf's font, as its header declares it.
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

// A label's text broken into lines for one font size: words move to the next line when they
// do not fit the width, and a word longer than the whole width is split between letters.
class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0;  // pixels
    };

    TextLayout() = default;
    // Lines of `text` no wider than `maxWidth` pixels; 0 breaks only at new-line characters.
    static TextLayout Build(TTF_Font* font, std::string_view text, int maxWidth);

    const std::vector<Line>& lines() const { return m_lines; }
    int lineHeight() const { return m_lineHeight; }  // pixels from one line to the next
    int width() const;                               // pixels of the widest line
    int height() const { return int(m_lines.size()) * m_lineHeight; }
    bool FitsIn(float width, float height) const;

private:
    void AddParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth);
    void AddWord(TTF_Font* font, std::string& line, std::string_view word, int maxWidth);
    void SplitLongWord(TTF_Font* font, std::string& line, std::string_view word, int maxWidth);
    void EndLine(TTF_Font* font, std::string& line);

    std::vector<Line> m_lines;
    int m_lineHeight = 0;
};

}  // namespace engine::ui
