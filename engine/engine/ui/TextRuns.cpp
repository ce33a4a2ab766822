/*
 * Splits UTF-8 text into measured runs of letters and emoji pictures, and finds where one visible
 * character ends. Text is decoded into code points that remember their byte ranges, and ElementEnd
 * and ClusterEnd group these into whole sequences. RunBuilder offers each possible emoji cluster
 * to the emoji set and gathers everything else into pending letters, which become a run when a
 * picture or the end of the text arrives. NextCharacterEnd uses the same grouping, so line
 * breaking and drawing agree on what belongs together.
 */
#include "engine/ui/TextRuns.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/EmojiSet.h"

namespace engine::ui {

namespace {

constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kKeycapMark = 0x20E3;
constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value;
    std::size_t begin, end;  // bytes of the text
};
using CodePoints = std::vector<CodePoint>;

// Malformed bytes read as the replacement character, one byte each.
CodePoint Decode(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The high bits of the lead byte give the sequence length; a stray continuation byte gives 0.
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xE  ? 3
                    : (c >> 3) == 0x1E ? 4
                                       : 0;
    if (n == 0 || i + n > s.size()) return {kReplacement, i, i + 1};
    // The mask keeps the lead byte's payload. For E2 80 8D, n is 3 and the mask 0x0F, so value
    // goes from 2 to 0x80 to 0x200D, the joiner.
    char32_t value = n == 1 ? c : char32_t(c & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) {
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded again on
        // its own.
        if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, i, i + 1};
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    return {value, i, i + n};
}

CodePoints DecodeAll(std::string_view s) {
    CodePoints points;
    for (std::size_t i = 0; i < s.size();) {
        points.push_back(Decode(s, i));
        i = points.back().end;
    }
    return points;
}

bool IsRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}
bool IsSkinTone(char32_t c) {
    return c >= 0x1F3FB && c <= 0x1F3FF;
}
bool IsVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}
bool IsTag(char32_t c) {
    return c >= 0xE0020 && c <= 0xE007F;
}
// What rides on the character before it and is never drawn alone.
bool IsExtender(char32_t c) {
    return IsVariationSelector(c) || IsSkinTone(c) || c == kKeycapMark || IsTag(c);
}
// Characters that shape text without a picture of their own.
bool IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || c == kJoiner || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF || IsVariationSelector(c) || IsTag(c);
}

// One element: a base with its selectors, skin tone, keycap mark or tags; two regional
// indicators are one flag.
std::size_t ElementEnd(const CodePoints& cps, std::size_t i) {
    // The base is taken whatever it is, even a stray extender, so the result is always past i and
    // callers' loops advance.
    std::size_t j = i + 1;
    if (IsRegionalIndicator(cps[i].value))
        return j < cps.size() && IsRegionalIndicator(cps[j].value) ? j + 1 : j;
    while (j < cps.size() && IsExtender(cps[j].value))
        ++j;
    return j;
}

// Elements joined by zero-width joiners are one emoji (a black cat, a rainbow flag).
std::size_t ClusterEnd(const CodePoints& cps, std::size_t i) {
    std::size_t j = ElementEnd(cps, i);
    // A joiner is absorbed only when something that can begin an element follows it. A trailing or
    // doubled joiner stays outside the cluster.
    while (j + 1 < cps.size() && cps[j].value == kJoiner && !IsExtender(cps[j + 1].value) &&
           cps[j + 1].value != kJoiner)
        j = ElementEnd(cps, j + 1);
    return j;
}

bool IsPlainAscii(std::string_view s) {
    // The bounds work whether char is signed or not: bytes from 0x80 up fail one test or the
    // other. Empty text passes.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

int MeasureLetters(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// The reverse of Decode: U+FFFD becomes EF BF BD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Builds the runs of one text, cluster by cluster.
class RunBuilder {
public:
    // The builder keeps only a view, so the caller's text must outlive it.
    RunBuilder(TTF_Font* font, const EmojiSet* emoji, std::string_view text)
        : m_font(font), m_emoji(emoji), m_text(text), m_cps(DecodeAll(text)) {}

    std::vector<TextRun> Build() {
        for (std::size_t i = 0; i < m_cps.size();) {
            char32_t c = m_cps[i].value;
            // Regional indicators count even without an emoji set, so a flag the font cannot draw
            // gives one replacement character instead of two.
            bool mayBeEmoji = IsRegionalIndicator(c) || (m_emoji && m_emoji->MayStart(c));
            std::size_t end = mayBeEmoji ? ClusterEnd(m_cps, i) : i + 1;
            if (mayBeEmoji)
                Cluster(i, end);
            else
                Letters(i, end);
            i = end;
        }
        EndLetters();
        return std::move(m_runs);
    }

private:
    void Cluster(std::size_t begin, std::size_t end) {
        if (!HasJoiner(begin, end)) return Element(begin, end);
        // The whole sequence is looked up with its skin tones; only the separate parts may drop
        // them, in Element.
        if (!Picture(begin, end, false)) {
            // A joined emoji the set lacks shows its parts, as phones do.
            for (std::size_t i = begin; i < end;) {
                if (m_cps[i].value == kJoiner) {
                    ++i;
                    continue;
                }
                std::size_t elementEnd = ElementEnd(m_cps, i);
                Element(i, elementEnd);
                i = elementEnd;
            }
        }
    }

    // A skin tone the set does not draw leaves the emoji in its default colour.
    void Element(std::size_t begin, std::size_t end) {
        if (!Picture(begin, end, false) && !Picture(begin, end, true)) Letters(begin, end);
    }

    bool HasJoiner(std::size_t begin, std::size_t end) const {
        for (std::size_t i = begin; i < end; ++i)
            if (m_cps[i].value == kJoiner) return true;
        return false;
    }

    // Appends a picture run and returns true, or returns false with the runs and pending letters
    // untouched, so the caller can try the next fallback.
    bool Picture(std::size_t begin, std::size_t end, bool withoutSkinTone) {
        if (!m_emoji) return false;
        std::u32string key;
        bool askedForPicture = false;
        for (std::size_t i = begin; i < end; ++i) {
            char32_t c = m_cps[i].value;
            if (c == EmojiSet::kVariationText) return false;  // the writer asked for a letter
            askedForPicture |= c == EmojiSet::kVariationEmoji;
            // The emoji selector stays out of the key, so a sequence is looked up alike with or
            // without it. Joiners stay in.
            if (c == EmojiSet::kVariationEmoji || (withoutSkinTone && IsSkinTone(c))) continue;
            key.push_back(c);
        }
        const EmojiSet::Entry* entry = key.empty() ? nullptr : m_emoji->Find(key);
        // A lone symbol that is text by default becomes a picture only if the emoji selector
        // followed it; longer keys need no selector.
        if (!entry || (key.size() == 1 && entry->textByDefault && !askedForPicture)) return false;
        std::shared_ptr<Sprite> picture = m_emoji->Picture(*entry);
        if (!picture) return false;
        // Letters gathered so far stand before this picture, so their run must be pushed first.
        EndLetters();
        m_runs.push_back(
            {std::string(Bytes(begin, end)), std::move(picture), TextRuns::PictureAdvance(m_font)});
        return true;
    }

    // Letters the font has; for the rest of a cluster one replacement character.
    void Letters(std::size_t begin, std::size_t end) {
        // The flag lasts for one call. An emoji cluster therefore gets at most one replacement,
        // while ordinary letters come one per call and each missing one is replaced.
        bool replaced = false;
        for (std::size_t i = begin; i < end; ++i) {
            char32_t c = m_cps[i].value;
            if (IsInvisible(c)) continue;
            if (c < 0x80 || (m_font && TTF_GlyphIsProvided32(m_font, c))) {
                m_letters += Bytes(i, i + 1);
            } else if (!replaced) {
                replaced = true;
                bool hasReplacement = m_font && TTF_GlyphIsProvided32(m_font, kReplacement);
                AppendUtf8(m_letters, hasReplacement ? kReplacement : U'?');
            }
        }
    }

    // Measures the letters as one string, so kerning between them can count. The width is taken
    // before the move, and clear() puts the moved-from string back into a known state.
    void EndLetters() {
        if (m_letters.empty()) return;
        int width = MeasureLetters(m_font, m_letters);
        m_runs.push_back({std::move(m_letters), nullptr, width});
        m_letters.clear();
    }

    // Needs begin < end. Code points lie back to back, so the slice includes the selectors and
    // joiners between them.
    std::string_view Bytes(std::size_t begin, std::size_t end) const {
        return m_text.substr(m_cps[begin].begin, m_cps[end - 1].end - m_cps[begin].begin);
    }

    TTF_Font* m_font;
    const EmojiSet* m_emoji;
    std::string_view m_text;
    CodePoints m_cps;
    std::vector<TextRun> m_runs;
    std::string m_letters;
};

}  // namespace

std::vector<TextRun> TextRuns::Split(TTF_Font* font, const EmojiSet* emoji, std::string_view text) {
    // Printable ASCII holds no joiners, selectors or flags, so it becomes a single run without
    // decoding.
    if (IsPlainAscii(text)) {
        if (text.empty()) return {};
        std::string letters(text);
        int width = MeasureLetters(font, letters);
        return {TextRun{std::move(letters), nullptr, width}};
    }
    return RunBuilder(font, emoji, text).Build();
}

int TextRuns::Width(TTF_Font* font, const EmojiSet* emoji, std::string_view text) {
    if (IsPlainAscii(text)) return MeasureLetters(font, std::string(text));
    int width = 0;
    for (const TextRun& run : Split(font, emoji, text))
        width += run.width;
    return width;
}

namespace {
int LineOf(TTF_Font* font) {
    return font ? std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)) : 0;
}
}  // namespace

int TextRuns::PictureSide(TTF_Font* font) {
    return int(std::lround(float(LineOf(font)) * 0.86f));
}

int TextRuns::PictureAdvance(TTF_Font* font) {
    return PictureSide(font) + int(std::lround(float(LineOf(font)) * 0.12f));
}

// `start` must be a character boundary, such as 0 or an earlier result. The result is greater than
// `start` until the end of the text is reached.
std::size_t TextRuns::NextCharacterEnd(std::string_view text, std::size_t start) {
    if (start >= text.size()) return text.size();
    // A cluster ends within a few dozen bytes; decoding a window keeps long texts cheap.
    std::size_t window = std::min(text.size(), start + 128);
    // Moves the window past continuation bytes so that it does not cut a letter in two. If a
    // three-byte letter begins at byte 127 of a long text, the window grows from 128 to 130.
    while (window < text.size() && (static_cast<unsigned char>(text[window]) & 0xC0) == 0x80)
        ++window;
    CodePoints cps = DecodeAll(text.substr(start, window - start));
    std::size_t end = ClusterEnd(cps, 0);
    return start + cps[end - 1].end;
}

// Walks from the front because pairing depends on what came before: of three regional indicators
// of 4 bytes each, the first two form a flag and the last character starts at byte 8. Empty text
// gives 0.
std::size_t TextRuns::LastCharacterStart(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t end = 0; end < text.size();) {
        start = end;
        end = NextCharacterEnd(text, end);
    }
    return start;
}

}  // namespace engine::ui
