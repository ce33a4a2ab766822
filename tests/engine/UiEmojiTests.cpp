// Emoji in labels: pictures of the game's emoji art inline with the letters, one picture per
// emoji sequence, the replacement character for what neither the art nor the font can draw,
// and measuring that counts an emoji as one letter of its picture's width.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "UiTestSupport.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/EmojiSet.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRuns.h"

namespace {

using engine::ui::EmojiSet;
using engine::ui::Text;
using engine::ui::TextRun;
using engine::ui::TextRuns;

const std::string kDog = "\U0001F436";                        // dog face
const std::string kBlackCat = "\U0001F408\u200D\u2B1B";       // cat + joiner + black square
const std::string kWaveMediumLight = "\U0001F44B\U0001F3FC";  // waving hand, skin tone
const std::string kRainbowFlag = "\U0001F3F3\uFE0F\u200D\U0001F308";
const std::string kKeycapHash = "#\uFE0F\u20E3";
const std::string kMissing = "\U000F0001";  // private use: in nothing
const std::string kReplacement = "\uFFFD";

class UiEmoji : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        EmojiSet::SetSource({.folder = "art", .mapFile = "emoji-map.txt"});
        ASSERT_NE(EmojiSet::Shared(), nullptr);
        ASSERT_GT(EmojiSet::Shared()->size(), 2000u) << "assets/emoji-map.txt is shipped";
    }
    void TearDown() override {
        UiFixture::TearDown();
        EmojiSet::SetSource({});
    }

    Text* MakeLabel(const std::string& text, float x, float y, float w, float h) {
        Text* label = Element("label", x, y, w, h)->AddComponent<Text>();
        label->text = text;
        return label;
    }
    TTF_Font* Font(int pixels) {
        return canvas().fonts().Get(engine::ui::FontLibrary::kDefaultFont, pixels);
    }
    std::vector<TextRun> Runs(const std::string& text, int pixels = 30) {
        return TextRuns::Split(Font(pixels), EmojiSet::Shared(), text);
    }
    // Pixels of a rectangle near a colour.
    static int CountNear(const test::SoftwareTarget& t, SDL_Rect r, SDL_Color colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                n += test::Near(t.At(x, y), colour, 24) ? 1 : 0;
        return n;
    }
};

TEST_F(UiEmoji, ADogInANameIsDrawnInTheDogsColoursAboutOneLineWide) {
    // White label at 40 px from the top-left corner of the black target: "Mia " then the dog.
    Text* label = MakeLabel("Mia " + kDog, 20, 860, 500, 80);
    label->fontSize = 40;
    label->color = {255, 255, 255, 255};
    const auto& layout = label->layout();
    ASSERT_EQ(layout.lines().size(), 1u);
    int lineHeight = layout.lineHeight();
    int textWidth = TextRuns::Width(Font(label->usedPixelSize()), nullptr, "Mia ");
    int advance = layout.width() - textWidth;
    EXPECT_NEAR(advance, lineHeight, lineHeight / 6) << "an emoji is about one line wide";

    auto& t = Draw();
    SDL_Rect emoji{20 + textWidth, 20, advance, lineHeight};
    int area = emoji.w * emoji.h;
    EXPECT_GT(CountNear(t, emoji, {0xF3, 0xC0, 0x7B, 255}), area / 8) << "the dog's tan face";
    EXPECT_GT(CountNear(t, emoji, {0x6D, 0x45, 0x34, 255}), area / 40) << "its brown ears";
    SDL_Rect letters{20, 20, textWidth, lineHeight};
    EXPECT_EQ(CountNear(t, letters, {0xF3, 0xC0, 0x7B, 255}), 0) << "the letters stay white";
    EXPECT_EQ(t.CountInk({20, 20, layout.width(), lineHeight}, false), 0);

    // A coloured label tints its letters, never the emoji's own colours; the picture is
    // rasterised once for its size, however often it is drawn.
    label->color = {255, 0, 0, 255};
    EXPECT_GT(CountNear(Draw(), emoji, {0xF3, 0xC0, 0x7B, 255}), area / 8);
    const auto& runs = label->layout().lines()[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    std::size_t rasters = runs[1].picture->rasterisations();
    EXPECT_GE(rasters, 1u);
    for (int i = 0; i < 3; ++i)
        Draw();
    EXPECT_EQ(runs[1].picture->rasterisations(), rasters);
}

TEST_F(UiEmoji, EachSequenceIsOnePicture) {
    struct SequenceCase {
        const char* what;
        std::string text;
        const char* picture;
    } cases[] = {
        {"joined", kBlackCat, "black-cat"},
        {"skin tone", kWaveMediumLight, "waving-hand-medium-light"},
        {"flag", kRainbowFlag, "rainbow-flag"},
        {"flag typed without its selector", "\U0001F3F3\u200D\U0001F308", "rainbow-flag"},
        {"keycap", kKeycapHash, "keycap-hashtag"},
        {"heart asked for as a picture", "\u2764\uFE0F", "red-heart"},
        {"grinning cat, in colour", "\U0001F63A", "grinning-cat"},
        {"a skin tone the art lacks keeps the picture", "\U0001F91D\U0001F3FF", "handshake"},
    };
    for (const SequenceCase& c : cases) {
        std::vector<TextRun> runs = Runs("a" + c.text + "b");
        ASSERT_EQ(runs.size(), 3u) << c.what;
        EXPECT_EQ(runs[0].text, "a") << c.what;
        ASSERT_NE(runs[1].picture, nullptr) << c.what;
        EXPECT_EQ(runs[1].picture->name(), c.picture) << c.what;
        EXPECT_EQ(runs[1].text, c.text) << c.what;
        EXPECT_EQ(runs[1].width, TextRuns::PictureAdvance(Font(30))) << c.what;
        EXPECT_EQ(runs[2].text, "b") << c.what;
    }
}

TEST_F(UiEmoji, LettersStayLettersAndUnknownJoinsShowTheirParts) {
    // Symbols that are letters unless asked for as pictures, and a plain digit.
    for (const std::string text : {"\u2764", "#1", "\u2764\uFE0E"}) {
        std::vector<TextRun> runs = Runs(text);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].picture, nullptr) << text;
    }
    // A family the art does not draw as one shows its three people, without the joiners.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    std::vector<TextRun> runs = Runs(family);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].picture->name(), "man-default");
    EXPECT_EQ(runs[1].picture->name(), "woman-default");
    EXPECT_EQ(runs[2].picture->name(), "girl-default");
}

TEST_F(UiEmoji, WhatNothingCanDrawShowsTheReplacementNeverAnEmptyBox) {
    TTF_Font* font = Font(40);
    ASSERT_FALSE(TTF_GlyphIsProvided32(font, 0xF0001));
    ASSERT_TRUE(TTF_GlyphIsProvided32(font, 0xFFFD));
    struct MissingCase {
        const char* what;
        std::string text;
    } cases[] = {
        {"a code point in neither", "A" + kMissing + "B"},
        {"a country flag the art lacks", "A\U0001F1FA\U0001F1E6B"},  // one mark for the pair
    };
    for (const MissingCase& c : cases) {
        std::vector<TextRun> runs = Runs(c.text, 40);
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_EQ(runs[0].text, "A" + kReplacement + "B") << c.what;
    }

    // Drawn, it is the font's replacement mark, not the box the font draws for a missing letter.
    Text* label = MakeLabel("A" + kMissing + "B", 20, 860, 500, 80);
    label->fontSize = 40;
    std::vector<Uint32> drawn = Draw().pixels;
    label->text = "A" + kReplacement + "B";
    EXPECT_EQ(Draw().pixels, drawn);
    label->text = "AB";
    EXPECT_NE(Draw().pixels, drawn) << "the replacement shows";
}

TEST_F(UiEmoji, WrappingAndTheCaretCountAnEmojiAsOneLetterOfItsWidth) {
    TTF_Font* font = Font(30);
    int advance = TextRuns::PictureAdvance(font);
    // Room for two pictures a line: five joined cats break into lines of whole cats.
    Text* label = MakeLabel(kBlackCat + kBlackCat + kBlackCat + kBlackCat + kBlackCat, 0, 700,
                            float(advance * 2 + advance / 2), 200);
    label->fontSize = 30;
    const auto& lines = label->layout().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, kBlackCat + kBlackCat);
    EXPECT_EQ(lines[1].width, 2 * advance);
    EXPECT_EQ(lines[2].text, kBlackCat);

    // A word with an emoji moves to the next line as a whole when it does not fit.
    label->text = "Mia" + kDog + " Rex" + kDog;
    int word = TextRuns::Width(font, EmojiSet::Shared(), "Mia" + kDog);
    label->rectTransform()->sizeDelta = {float(word + advance / 2), 200};
    ASSERT_EQ(label->layout().lines().size(), 2u);
    EXPECT_EQ(label->layout().lines()[0].width, word);
}

TEST_F(UiEmoji, TheNameFieldsCaretFollowsAnEmojiAndBackspaceTakesItWhole) {
    engine::GameObject* o = Element("petInput", 20, 860, 500, 80);
    o->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 255};
    auto* field = o->AddComponent<engine::ui::InputField>();
    Text* label = Element("petName", 0, 0, 500, 80, o)->AddComponent<Text>();
    label->fontSize = 40;
    field->textComponent = label;
    Frame();
    Tap(100, 60);  // starts editing: the caret shows after the text
    Frame({test::TextTyped("Mia" + kBlackCat)});
    ASSERT_EQ(field->text(), "Mia" + kBlackCat);
    ASSERT_TRUE(label->caretVisible());

    int width = label->layout().lines()[0].width;
    int letters = TextRuns::Width(Font(label->usedPixelSize()), nullptr, "Mia");
    EXPECT_EQ(width, letters + TextRuns::PictureAdvance(Font(label->usedPixelSize())));
    SDL_Rect ink = Draw().InkBounds();
    EXPECT_NEAR(ink.x + ink.w, 20 + width, 4) << "the caret stands right after the cat";

    Frame({test::KeyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field->text(), "Mia");
    SDL_StopTextInput();
}

TEST_F(UiEmoji, AMapLineThatIsNoSequenceAndPictureNameIsSkipped) {
    test::TempAssets assets;
    assets.Write("emoji/dog-face.svg", test::SquareSvg("#f3c07b"));
    assets.Write("emoji/map.txt",
                 "# comment\n1f436 dog-face\n1f431 ../../secret\nzz cat\n110000 cat\n1f408\n"
                 "23-fe0f hash\nfe0f selector\n");  // plain ASCII is text; a selector alone
    engine::LogCapture log;
    auto set = EmojiSet::Load({.folder = "emoji", .mapFile = "emoji/map.txt"});
    EXPECT_EQ(set->size(), 1u);
    ASSERT_NE(set->Find(U"\U0001F436"), nullptr);
    EXPECT_NE(set->Picture(*set->Find(U"\U0001F436")), nullptr);
    EXPECT_EQ(set->Find(U"\U0001F431"), nullptr) << "a path out of the folder is refused";
    EXPECT_EQ(set->Find(U"#"), nullptr);
    EXPECT_FALSE(set->MayStart(U'#'));
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.level == engine::Log::Level::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "one warning for the file, not one per line";

    auto none = EmojiSet::Load({.folder = "emoji", .mapFile = "emoji/none.txt"});
    EXPECT_EQ(none->size(), 0u);
}

}  // namespace
