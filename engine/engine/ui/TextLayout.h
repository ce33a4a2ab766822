#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRuns.h"

// SDL_ttf's font, as its header declares it.
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class EmojiSet;

// A label's text broken into lines for one font size: words move to the next line when they
// do not fit the width, and a word longer than the whole width is split between letters (an
// emoji counts as one letter of its picture's width).
class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0;              // pixels
        std::vector<TextRun> runs;  // the letters and emoji pictures that make it up
    };

    TextLayout() = default;
    // Lines of `text` no wider than `maxWidth` pixels; 0 breaks only at new-line characters.
    // Emoji that `emoji` holds are measured as its pictures.
    static TextLayout Build(TTF_Font* font, std::string_view text, int maxWidth,
                            const EmojiSet* emoji = nullptr);

    const std::vector<Line>& lines() const { return m_lines; }
    int lineHeight() const { return m_lineHeight; }  // pixels from one line to the next
    int width() const;                               // pixels of the widest line
    int height() const { return int(m_lines.size()) * m_lineHeight; }
    bool FitsIn(float width, float height) const;

private:
    int Measure(const std::string& text) const;
    void AddParagraph(std::string_view paragraph, int maxWidth);
    void AddWord(std::string& line, std::string_view word, int maxWidth);
    void SplitLongWord(std::string& line, std::string_view word, int maxWidth);
    void EndLine(std::string& line);

    TTF_Font* m_font = nullptr;  // only while building
    const EmojiSet* m_emoji = nullptr;
    std::vector<Line> m_lines;
    int m_lineHeight = 0;
};

}  // namespace engine::ui
