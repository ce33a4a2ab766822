// Drawing of the interface into an off-screen software target, checked pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace {

using engine::ui::Image;

// Each test lays out elements in canvas units, with y counted up from the bottom-left corner,
// renders them with Draw and reads pixels back with y counted down from the top-left. CountInk
// with true counts the drawn pixels inside a rectangle and with false those outside it, so asking
// both proves an exact fill with nothing spilled. A property changed after a Draw shows only in
// the next Draw, so tests draw again after each change.
class UiDraw : public uitest::UiFixture {
protected:
    // An image whose bottom-left corner is at canvas (x, y); on the 540 x 960 screen its
    // top-left pixel is (x, 960 - y - h).
    Image* MakeImage(float x, float y, float w, float h, engine::Color32 color,
                     engine::GameObject* parent = nullptr) {
        // With a parent, x and y count from the parent's bottom-left corner: a child at (0, 0) of
        // a mask at (100, 400) starts at canvas (100, 400).
        Image* image = Element("image", x, y, w, h, parent)->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

TEST_F(UiDraw, APlainImageFillsExactlyItsRectangle) {
    MakeImage(100, 400, 200, 100, {255, 0, 0, 255});
    auto& t = Draw();
    SDL_Rect r{100, 460, 200, 100};
    EXPECT_EQ(t.CountInk(r, true), 200 * 100);
    EXPECT_EQ(t.CountInk(r, false), 0);
    SDL_Color c = t.At(150, 500);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
}

TEST_F(UiDraw, ASpriteIsDrawnThroughTheSpriteWithTheImageColour) {
    auto sprite = std::make_shared<uitest::FlatTestSprite>();
    Image* image = MakeImage(0, 0, 100, 100, {0, 255, 0, 255});
    image->sprite = sprite;
    auto& t = Draw();
    EXPECT_EQ(sprite->draws, 1);
    EXPECT_EQ(t.At(50, 900).g, 255);
    EXPECT_EQ(t.At(50, 900).r, 0);

    // Keeping the proportions puts the 64 x 32 picture in a 100 x 50 band in the middle.
    image->preserveAspect = true;
    auto& again = Draw();
    // The picture is scaled by the smaller of 100 / 64 and 100 / 32, which makes it 100 x 50. The
    // element's top is at pixel 860 and half of the 50 spare rows lie above the band: 860 + 25 =
    // 885.
    EXPECT_EQ(again.InkBounds().y, 885);
    EXPECT_EQ(again.InkBounds().h, 50);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta, (engine::Vector2{64, 32}));
}

TEST_F(UiDraw, FillAmountShowsOnlyPartOfTheImageForBars) {
    struct FillCase {
        bool withSprite;
        Image::FillOrigin origin;
        // A quarter of 200 pixels is 50, so a bar filled from the left ends at x 150 and one
        // filled from the right starts at 300 - 50 = 250.
        SDL_Rect shown;
    } cases[] = {
        {false, Image::FillOrigin::Left, {100, 460, 50, 100}},
        {true, Image::FillOrigin::Left, {100, 460, 50, 100}},
        {true, Image::FillOrigin::Right, {250, 460, 50, 100}},
    };
    for (const FillCase& c : cases) {
        // gtest runs SetUp once per test and not once per row, so the loop repeats it before
        // building each bar.
        SetUp();
        Image* bar = MakeImage(100, 400, 200, 100, {255, 128, 0, 255});
        if (c.withSprite) bar->sprite = std::make_shared<uitest::FlatTestSprite>();
        bar->fillAmount = 0.25f;
        bar->fillOrigin = c.origin;
        auto& t = Draw();
        EXPECT_EQ(t.CountInk(c.shown, true), 50 * 100);
        EXPECT_EQ(t.CountInk(c.shown, false), 0);
        bar->fillAmount = 0;
        EXPECT_EQ(Draw().InkBounds().w, 0);
    }
}

TEST_F(UiDraw, AMaskClipsItsChildrenToItsWidth) {
    engine::GameObject* mask = Element("foodMask", 100, 400, 200, 100);
    mask->AddComponent<engine::ui::Mask>();
    MakeImage(0, 0, 200, 100, {0, 200, 0, 255}, mask);
    // Only the mask shrinks; the child keeps its 200 units, so its pixels from x 160 to 300 must
    // be cut away.
    mask->GetComponent<engine::ui::RectTransform>()->sizeDelta.x = 60;  // the need is at 30 %
    auto& t = Draw();
    SDL_Rect shown{100, 460, 60, 100};
    EXPECT_EQ(t.CountInk(shown, true), 60 * 100);
    EXPECT_EQ(t.CountInk(shown, false), 0);
    // A width of zero must hide the children completely, not switch the clipping off.
    mask->GetComponent<engine::ui::RectTransform>()->sizeDelta.x = 0;
    EXPECT_EQ(Draw().InkBounds().w, 0);
}

TEST_F(UiDraw, LaterSiblingsAndChildrenAreDrawnOnTop) {
    Image* back = MakeImage(0, 0, 300, 300, {255, 0, 0, 255});
    MakeImage(10, 10, 50, 50, {0, 0, 255, 255}, &back->gameObject());
    // This covers pixels x 100..400, y 560..860 and the first covers x 0..300, y 660..960, so
    // (150, 800) lies in both and (200, 940) only in the first.
    MakeImage(100, 100, 300, 300, {0, 255, 0, 255});
    auto& t = Draw();
    EXPECT_EQ(t.At(200, 940).r, 255);  // only the first
    EXPECT_EQ(t.At(20, 940).b, 255);   // its child over it
    EXPECT_EQ(t.At(150, 800).g, 255);  // the later sibling over the first
    EXPECT_EQ(t.At(150, 800).r, 0);
}

TEST_F(UiDraw, APressedButtonIsDrawnWithItsPressedTint) {
    Image* image = MakeImage(100, 400, 200, 100, {255, 255, 255, 255});
    auto* button = image->gameObject().AddComponent<engine::ui::Button>();
    // A button made before its picture tints it all the same.
    engine::GameObject* second = Element("second", 100, 100, 200, 100);
    auto* secondButton = second->AddComponent<engine::ui::Button>();
    second->AddComponent<Image>();
    EXPECT_EQ(Draw().At(150, 500).r, 255);
    Press(150, 500);
    // The picture is white, so the tinted pixel equals the tint itself.
    EXPECT_EQ(Draw().At(150, 500).r, button->pressedColor.r);
    Release(150, 500);
    button->interactable = false;
    EXPECT_LT(Draw().At(150, 500).r, 255);  // disabled: greyed and see-through
    Press(150, 800);
    EXPECT_EQ(Draw().At(150, 800).r, secondButton->pressedColor.r);
    Release(150, 800);
}

TEST_F(UiDraw, TheLayoutScalesWithTheScreen) {
    MakeImage(100, 400, 200, 100, {255, 0, 0, 255});
    auto& t = Draw(1080, 1920);
    // Twice the reference size doubles everything: x 100 to 200, top 460 to 920, and 200 x 100 to
    // 400 x 200.
    SDL_Rect r{200, 920, 400, 200};
    EXPECT_EQ(t.CountInk(r, true), 400 * 200);
    EXPECT_EQ(t.CountInk(r, false), 0);
}

}  // namespace
