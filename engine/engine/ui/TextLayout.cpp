/*
 * Breaks a UTF-8 text into lines of measured runs. Build cuts it at newlines, AddParagraph walks
 * the words, AddWord decides whether a word stays on the line, and SplitLongWord cuts one too wide
 * for a line of its own. They pass along one pending line, which EndLine measures, stores and
 * empties. The font and emoji set are held just while Build runs, so measuring belongs inside it.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine::ui {

TextLayout TextLayout::Build(TTF_Font* font, std::string_view text, int maxWidth,
                             const EmojiSet* emoji) {
    TextLayout layout;
    if (!font) return layout;
    layout.m_lineHeight = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    // An empty text has no lines but keeps its line height, which gives an empty field's caret its
    // height.
    if (text.empty()) return layout;
    layout.m_font = font;
    layout.m_emoji = emoji;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        // At the last paragraph `end` is npos and substr takes the rest; a text ending in a
        // newline gets an empty last line.
        layout.AddParagraph(text.substr(start, end == std::string_view::npos ? end : end - start),
                            maxWidth);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    layout.m_font = nullptr;
    layout.m_emoji = nullptr;
    return layout;
}

int TextLayout::Measure(const std::string& text) const {
    return TextRuns::Width(m_font, m_emoji, text);
}

int TextLayout::width() const {
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    return widest;
}

bool TextLayout::FitsIn(float width, float height) const {
    return float(this->width()) <= width && float(this->height()) <= height;
}

// Spaces stay as typed (a name may end in one, and the caret must move); only the spaces
// where a line breaks are dropped.
void TextLayout::AddParagraph(std::string_view paragraph, int maxWidth) {
    if (maxWidth <= 0) {
        std::string whole(paragraph);
        EndLine(whole);
        return;
    }
    std::string line;
    for (std::size_t i = 0; i < paragraph.size();) {
        std::size_t wordEnd = std::min(paragraph.find(' ', i), paragraph.size());
        std::size_t spacesEnd =
            std::min(paragraph.find_first_not_of(' ', wordEnd), paragraph.size());
        AddWord(line, paragraph.substr(i, wordEnd - i), maxWidth);
        // Added unmeasured; if the next word does not fit, AddWord strips them before storing the
        // line.
        line += paragraph.substr(wordEnd, spacesEnd - wordEnd);
        i = spacesEnd;
    }
    EndLine(line);
}

void TextLayout::AddWord(std::string& line, std::string_view word, int maxWidth) {
    std::string candidate = line + std::string(word);
    // The word is empty when the paragraph begins with spaces.
    if (word.empty() || Measure(candidate) <= maxWidth) {
        line = std::move(candidate);
        return;
    }
    // For a line of spaces alone the search gives npos, and npos + 1 wraps to 0: everything is
    // erased and no blank line is stored.
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) EndLine(line);
    if (Measure(std::string(word)) <= maxWidth)
        line = std::string(word);
    else
        SplitLongWord(line, word, maxWidth);
}

// Splits between what a reader sees as characters: never inside a letter or an emoji.
void TextLayout::SplitLongWord(std::string& line, std::string_view word, int maxWidth) {
    for (std::size_t i = 0; i < word.size();) {
        std::size_t end = TextRuns::NextCharacterEnd(word, i);
        std::string candidate = line + std::string(word.substr(i, end - i));
        // A character wider than maxWidth is still accepted on an empty line; without that test
        // the `continue` would repeat forever.
        if (!line.empty() && Measure(candidate) > maxWidth) {
            EndLine(line);
            continue;  // the same letter starts the next line
        }
        line = std::move(candidate);
        i = end;
    }
}

void TextLayout::EndLine(std::string& line) {
    Line done{line, 0, TextRuns::Split(m_font, m_emoji, line)};
    // Summed from the runs, the same widths that Text adds up to place its pieces.
    for (const TextRun& run : done.runs)
        done.width += run.width;
    m_lines.push_back(std::move(done));
    line.clear();
}

}  // namespace engine::ui
