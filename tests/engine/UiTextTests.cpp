// Text labels through SDL_ttf: the six languages' letters, wrapping, alignment, best fit and a
// missing font.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::HorizontalAlign;
using engine::ui::Text;
using engine::ui::VerticalAlign;

// Puts labels into a 540 by 960 scene and checks the glyphs the font provides, the line layout a
// label reports and the pixels that reach an off-screen target. A test sets a label's fields, then
// asks for its layout or size, or calls Draw() and measures the ink, the pixels that differ from
// black. Canvas y runs up from the bottom and pixel y runs down, so a label at y with height h
// starts at pixel row 960 - y - h. Draws of one size in a row share a target, so each overwrites
// the last one's pixels.
std::vector<Uint32> CodePoints(const std::string& s) {
    std::vector<Uint32> points;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence, so the string must be valid UTF-8
        // and i must stand on a lead byte.
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte. For "ñ", bytes C3 B1, n is 2 and the mask is
        // 0x1F, which leaves 3; the loop then makes (3 << 6) | 0x31 = 0xF1.
        Uint32 cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        points.push_back(cp);
        i += std::size_t(n);
    }
    return points;
}

class UiText : public test::UiFixture {
protected:
    // A label whose bottom-left corner is at canvas (x, y); white on the black target.
    Text* MakeLabel(const std::string& text, float x, float y, float w, float h) {
        // Element adds to the scene that is current at the call, so a test that runs SetUp again
        // has to make a new label.
        Text* label = Element("label", x, y, w, h)->AddComponent<Text>();
        label->text = text;
        return label;
    }
};

struct LanguageSample {
    const char* language;
    std::string text;
};
const LanguageSample kSamples[] = {
    {"EN", "Feed your pet"},
    {"ES", "¡Dale de comer! Año, señal"},
    {"DE", "Größe der Äpfel, Übung"},
    {"UA", "Погодуй улюбленця: їжа, ґанок, є"},
    {"RU", "Съешь же ещё этих мягких булок"},
    {"PL", "Zażółć gęślą jaźń, Łódź"},
};

TEST_F(UiText, EveryLanguageIsDrawnWithRealLettersInsideTheLabel) {
    for (const LanguageSample& sample : kSamples) {
        // A fresh scene for each sample; otherwise the labels of earlier languages would still be
        // drawn and add to the ink.
        SetUp();
        TTF_Font* font = canvas().fonts().Get(engine::ui::FontLibrary::kDefaultFont, 30);
        ASSERT_NE(font, nullptr) << "the set-up script copies the font into assets/fonts";
        for (Uint32 cp : CodePoints(sample.text))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                << sample.language << " U+" << std::hex << cp;
        Text* label = MakeLabel(sample.text, 20, 400, 500, 120);
        label->fontSize = 30;
        auto& t = Draw();
        // Canvas y 400 with height 120 is pixel row 960 - 400 - 120 = 440.
        SDL_Rect r{20, 440, 500, 120};
        EXPECT_GT(t.CountInk(r, true), 500) << sample.language;
        EXPECT_EQ(t.CountInk(r, false), 0) << sample.language;
    }
}

TEST_F(UiText, DifferentLettersDrawDifferentPictures) {
    // Cyrillic and Polish letters that would all come out as the same "missing letter" box
    // if the font lacked them.
    Text* label = MakeLabel("ЖЖЖ", 0, 800, 300, 100);
    label->fontSize = 40;
    // Copies the pixels, since the next Draw() writes into the same target.
    std::vector<Uint32> first = Draw().pixels;
    label->text = "ŻŻŻ";
    std::vector<Uint32> second = Draw().pixels;
    label->text = "ЇЇЇ";
    std::vector<Uint32> third = Draw().pixels;
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
}

TEST_F(UiText, AlignmentPlacesTheTextInsideItsRectangle) {
    struct AlignCase {
        HorizontalAlign h;
        VerticalAlign v;
        bool nearLeft, nearRight, nearTop, nearBottom;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, true, false, true, false},
        {HorizontalAlign::Center, VerticalAlign::Middle, false, false, false, false},
        {HorizontalAlign::Right, VerticalAlign::Bottom, false, true, false, true},
    };
    for (const AlignCase& c : cases) {
        SetUp();
        Text* label = MakeLabel("Hi", 40, 360, 400, 200);  // pixels x 40..440, y 400..600
        label->horizontalAlign = c.h;
        label->verticalAlign = c.v;
        SDL_Rect ink = Draw().InkBounds();
        ASSERT_GT(ink.w, 0);
        // Each gap is compared with its flag, so a false flag demands a gap of at least 20 pixels;
        // centred text that stuck to the left edge would fail here.
        EXPECT_EQ(ink.x - 40 < 20, c.nearLeft);
        EXPECT_EQ(440 - (ink.x + ink.w) < 20, c.nearRight);
        EXPECT_EQ(ink.y - 400 < 25, c.nearTop);
        EXPECT_EQ(600 - (ink.y + ink.h) < 25, c.nearBottom);
        if (c.h == HorizontalAlign::Center) {
            // The middle of the label is 40 + 400 / 2 = 240.
            EXPECT_NEAR(ink.x + ink.w / 2, 240, 3);
        }
    }
}

TEST_F(UiText, LongTextWrapsWithinTheWidth) {
    Text* label = MakeLabel("Your pet is hungry and would like something tasty from the fridge",
                            100, 300, 200, 400);
    label->fontSize = 24;
    const auto& layout = label->layout();
    EXPECT_GE(layout.lines().size(), 3u);
    for (const auto& line : layout.lines())
        EXPECT_LE(line.width, 200);
    auto& t = Draw();
    EXPECT_EQ(t.CountInk({100, 260, 200, 400}, false), 0);

    // Without wrapping the same text has to stay on one line, even though that line is wider than
    // the label.
    label->wrap = false;
    EXPECT_EQ(label->layout().lines().size(), 1u);
    EXPECT_GT(label->layout().width(), 200);

    label->text =
        "Ein Donaudampfschifffahrtsgesellschaftskapitän";  // one word wider than the label
    // There is no space to break at, so the lines stay within 200 only if the word itself is
    // split.
    label->wrap = true;
    for (const auto& line : label->layout().lines())
        EXPECT_LE(line.width, 200);
}

TEST_F(UiText, SpacesAreKeptExceptWhereALineBreaks) {
    Text* label = MakeLabel("Rex", 0, 800, 300, 100);
    int width = label->layout().width();
    label->text = "Rex ";  // a name being typed: the caret moves past the space
    EXPECT_GT(label->layout().width(), width);
    label->text = "Mr  Rex";
    ASSERT_EQ(label->layout().lines().size(), 1u);
    EXPECT_EQ(label->layout().lines()[0].text, "Mr  Rex");

    // The two words do not fit side by side in 300, so the break falls on the three spaces, and
    // neither line may keep any of them.
    label->text = "Wwwwwwwwww   Wwwwwwwwww";  // each word about as wide as the label
    ASSERT_EQ(label->layout().lines().size(), 2u);
    EXPECT_EQ(label->layout().lines()[0].text, "Wwwwwwwwww");
    EXPECT_EQ(label->layout().lines()[1].text, "Wwwwwwwwww");
}

TEST_F(UiText, BestFitShrinksALongLabelUntilItFits) {
    const std::string longLabel = "Натисніть тут, щоб нагодувати свого улюбленця смачною їжею";
    Text* label = MakeLabel(longLabel, 100, 400, 240, 60);
    label->fontSize = 32;
    // Makes sure that the text really overflows at size 32, or the shrinking below would prove
    // nothing.
    EXPECT_GT(label->layout().height(), 60);  // too long at its own size

    label->bestFit = true;
    label->minFontSize = 8;
    int used = label->usedPixelSize();
    EXPECT_LT(used, 32);
    EXPECT_GE(used, 8);
    EXPECT_TRUE(label->layout().FitsIn(240, 60));
    auto& t = Draw();
    // The label's pixel rows start at 960 - 400 - 60 = 500.
    EXPECT_EQ(t.CountInk({100, 500, 240, 60}, false), 0);
    EXPECT_GT(t.CountInk({100, 500, 240, 60}, true), 100);

    label->text = "OK";  // a short label keeps its size
    EXPECT_EQ(label->usedPixelSize(), 32);
    // Twice the screen size in both directions doubles the scale, so 32 canvas units become 64
    // pixels.
    canvas().SetScreenSize(1080, 1920);
    EXPECT_EQ(label->usedPixelSize(), 64);  // sizes follow the canvas scale
}

TEST_F(UiText, TheColourAndTheTextCanChangeBetweenFrames) {
    Text* label = MakeLabel("Gold", 0, 800, 300, 100);
    label->color = {255, 0, 0, 255};
    auto& t = Draw();
    SDL_Rect ink = t.InkBounds();
    ASSERT_GT(ink.w, 0);
    int reddish = 0;
    // Smoothed letter edges blend red into black, so any red above zero counts as long as green
    // and blue stay at zero.
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x)
            if (t.At(x, y).r > 0 && t.At(x, y).g == 0 && t.At(x, y).b == 0) ++reddish;
    EXPECT_GT(reddish, 20);

    label->text = "Gold 12345";
    // ink is a copy, so it still holds the width of the shorter text after this draw.
    EXPECT_GT(Draw().InkBounds().w, ink.w);
}

TEST_F(UiText, AMissingFontIsReportedOnceAndDrawsNothing) {
    engine::LogCapture log;
    Text* label = MakeLabel("Hello", 0, 800, 300, 100);
    label->font = "fonts/NoSuchFont.ttf";
    // Several frames, so that a report repeated on every frame or draw would show in the count.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Draw().InkBounds().w, 0);
    }
    EXPECT_EQ(label->usedPixelSize(), 0);
    std::string line =
        "Font could not be loaded: " + engine::ui::FontLibrary::PathOf("fonts/NoSuchFont.ttf");
    int reports = 0;
    // Compares only the start of the line, so further detail may follow the path.
    for (const auto& l : log.Lines())
        if (l.level == engine::Log::Level::Error && l.text.rfind(line, 0) == 0) ++reports;
    EXPECT_EQ(reports, 1);

    label->font = engine::ui::FontLibrary::kDefaultFont;  // the game goes on with the real one
    EXPECT_GT(Draw().InkBounds().w, 0);
}

}  // namespace
