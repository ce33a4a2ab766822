#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine::ui {

namespace {
int Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// End of the UTF-8 character that starts at `i`, so that a split never cuts a letter in half.
std::size_t NextCharEnd(std::string_view s, std::size_t i) {
    do {
        ++i;
    } while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
    return i;
}
}  // namespace

TextLayout TextLayout::Build(TTF_Font* font, std::string_view text, int maxWidth) {
    TextLayout layout;
    if (!font) return layout;
    layout.m_lineHeight = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    if (text.empty()) return layout;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        layout.AddParagraph(
            font, text.substr(start, end == std::string_view::npos ? end : end - start), maxWidth);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return layout;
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
void TextLayout::AddParagraph(TTF_Font* font, std::string_view paragraph, int maxWidth) {
    if (maxWidth <= 0) {
        std::string whole(paragraph);
        EndLine(font, whole);
        return;
    }
    std::string line;
    for (std::size_t i = 0; i < paragraph.size();) {
        std::size_t wordEnd = std::min(paragraph.find(' ', i), paragraph.size());
        std::size_t spacesEnd =
            std::min(paragraph.find_first_not_of(' ', wordEnd), paragraph.size());
        AddWord(font, line, paragraph.substr(i, wordEnd - i), maxWidth);
        line += paragraph.substr(wordEnd, spacesEnd - wordEnd);
        i = spacesEnd;
    }
    EndLine(font, line);
}

void TextLayout::AddWord(TTF_Font* font, std::string& line, std::string_view word, int maxWidth) {
    std::string candidate = line + std::string(word);
    if (word.empty() || Measure(font, candidate) <= maxWidth) {
        line = std::move(candidate);
        return;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) EndLine(font, line);
    if (Measure(font, std::string(word)) <= maxWidth)
        line = std::string(word);
    else
        SplitLongWord(font, line, word, maxWidth);
}

void TextLayout::SplitLongWord(TTF_Font* font, std::string& line, std::string_view word,
                               int maxWidth) {
    for (std::size_t i = 0; i < word.size();) {
        std::size_t end = NextCharEnd(word, i);
        std::string candidate = line + std::string(word.substr(i, end - i));
        if (!line.empty() && Measure(font, candidate) > maxWidth) {
            EndLine(font, line);
            continue;  // the same letter starts the next line
        }
        line = std::move(candidate);
        i = end;
    }
}

void TextLayout::EndLine(TTF_Font* font, std::string& line) {
    m_lines.push_back({line, Measure(font, line)});
    line.clear();
}

}  // namespace engine::ui
