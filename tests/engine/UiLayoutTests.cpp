// Interface rectangles: anchors, pivots and sizes on screens of different sizes, and rows.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

// The tests set anchors, pivots, sizes and screen sizes and check the rectangles that come out,
// both in canvas units with y up and in screen pixels with y down. An element's size is the span
// between its anchors plus sizeDelta, and its pivot point sits at anchoredPosition from the
// anchors. The canvas then scales the result to the screen. Rectangles are mostly read right after
// a change without running a frame, while rows are placed by PrepareLayout or by their own Apply.
struct RectCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    SDL_FRect onReference;  // 540 x 960 pixels
    SDL_FRect onTallPhone;  // 1080 x 2160 pixels: twice the scale, 60 more canvas units of height
};

// In the margin row the reference width is 540 - 20 = 520. On the tall phone the canvas is 540 x
// 1080 units, so the height is (1080 - 20) * 2 = 2120 pixels. For the bottom bar the top edge is
// 90 units above the bottom, which gives 960 - 90 = 870 and (1080 - 90) * 2 = 1980.
const RectCase kRectCases[] = {
    {"top-right corner, pivot at its own top-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-10, -20},
     {430, 20, 100, 50},
     {860, 40, 200, 100}},
    {"centred with the default pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     {170, 430, 200, 100},
     {340, 980, 400, 200}},
    {"bottom-centre bar, pivot at its bottom",
     {0.5f, 0},
     {0.5f, 0},
     {0.5f, 0},
     {300, 80},
     {0, 10},
     {120, 870, 300, 80},
     {240, 1980, 600, 160}},
    {"stretched over the screen with a 10-unit margin",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-20, -20},
     {0, 0},
     {10, 10, 520, 940},
     {20, 20, 1040, 2120}},
    {"header stretched across the top, 120 units high",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 120},
     {0, 0},
     {0, 0, 540, 120},
     {0, 0, 1080, 240}},
};

// The small tolerance absorbs float rounding from the scaling, and the label names the table row
// that failed.
void ExpectRect(const SDL_FRect& actual, const SDL_FRect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.w, expected.w, 0.01f) << what;
    EXPECT_NEAR(actual.h, expected.h, 0.01f) << what;
}

class UiLayout : public test::UiFixture {};

TEST_F(UiLayout, AnchorsAndPivotPlaceElementsOnEveryScreenSize) {
    for (const RectCase& c : kRectCases) {
        auto* o = scene->CreateGameObject(c.what);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->anchoredPosition = c.anchoredPosition;
        canvas().SetScreenSize(540, 960);
        ExpectRect(rt->screenRect(), c.onReference, c.what);
        // The same element is measured again with no frame in between, so a rectangle kept from
        // the earlier screen size would fail here.
        canvas().SetScreenSize(1080, 2160);
        ExpectRect(rt->screenRect(), c.onTallPhone, c.what);
    }
}

TEST_F(UiLayout, ChildrenAreAnchoredInsideTheirParent) {
    auto* panel = scene->CreateGameObject("panel");
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->sizeDelta = {300, 200};  // centred: canvas (120, 380) to (420, 580)
    auto* child = scene->CreateGameObject("close", panel);
    auto* childRect = child->AddComponent<RectTransform>();
    // Anchors and pivot are both at the top-right corner, so the child hangs inward from the
    // panel's corner at (420, 580): 420 - 40 = 380 and 580 - 40 = 540.
    childRect->SetAnchors({1, 1}, {1, 1});
    childRect->pivot = {1, 1};
    childRect->sizeDelta = {40, 40};
    // An object without a rectangle in between passes its parent's rectangle through.
    auto* group = scene->CreateGameObject("group", panel);
    auto* inner = scene->CreateGameObject("fill", group);
    // The margin is taken off each side of the panel's rectangle: 120 + 5 = 125 across and 300 -
    // 10 = 290 wide.
    inner->AddComponent<RectTransform>()->Stretch(5);

    EXPECT_EQ(childRect->rect(), (engine::ui::Rect{380, 540, 40, 40}));
    EXPECT_EQ(inner->GetComponent<RectTransform>()->rect(), (engine::ui::Rect{125, 385, 290, 190}));
    canvas().SetScreenSize(1080, 1920);
    // The child's top is at canvas y 580, which is 960 - 580 = 380 units below the top of the
    // screen and 760 pixels at scale 2.
    ExpectRect(childRect->screenRect(), {760, 760, 80, 80}, "close button at twice the scale");
}

TEST_F(UiLayout, ElementsCanBeSizedAndMovedWhateverTheirAnchors) {
    auto* panel = Element("panel", 40, 100, 400, 300);
    auto* bar = scene->CreateGameObject("bar", panel)->AddComponent<RectTransform>();
    bar->SetAnchors({0.1f, 0.2f}, {0.6f, 0.4f});  // 200 x 60 from its anchors alone
    bar->sizeDelta = {10, 0};
    // The size asked for is the final one, whatever the anchors add: with 200 units from the
    // anchors, sizeDelta has to become 75 - 200 = -125, replacing the 10 set before.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 75);
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
    EXPECT_FLOAT_EQ(bar->rect().width, 75);
    EXPECT_FLOAT_EQ(bar->rect().height, 20);

    // A dragged picture follows the pointer on any screen, inside a parent that is elsewhere.
    canvas().SetScreenSize(1080, 2160);
    // With a centred pivot the screen position is also the middle of the rectangle, which the last
    // two checks rely on.
    bar->pivot = {0.5f, 0.5f};
    bar->SetScreenPosition({700, 900});
    EXPECT_NEAR(bar->screenPosition().x, 700, 0.01f);
    EXPECT_NEAR(bar->screenPosition().y, 900, 0.01f);
    SDL_FRect r = bar->screenRect();
    EXPECT_NEAR(r.x + r.w / 2, 700, 0.01f);
    EXPECT_NEAR(r.y + r.h / 2, 900, 0.01f);
}

TEST_F(UiLayout, ScaleFollowsTheSmallerFactorSoTheWholeLayoutFits) {
    // The scale is the smaller of width / 540 and height / 960. For 1920 x 1080 these are 3.56 and
    // 1.125, so 1.125 is used and the canvas becomes 1920 / 1.125 = 1706.67 units wide. Taking the
    // larger factor would push part of the layout off the screen.
    struct ScreenCase {
        int w, h;
        float scale;
        Vector2 canvasSize;
    } cases[] = {
        {540, 960, 1, {540, 960}},
        {1080, 2160, 2, {540, 1080}},           // a tall phone: more height
        {1920, 1080, 1.125f, {1706.67f, 960}},  // a desktop window: more width
        {720, 1280, 1.3333f, {540, 960}},
    };
    for (const ScreenCase& c : cases) {
        canvas().SetScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas().scaleFactor(), c.scale, 0.001f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas().size().x, c.canvasSize.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas().size().y, c.canvasSize.y, 0.01f) << c.w << "x" << c.h;
        // Converting to canvas units and back must return the same pixel at each scale.
        Vector2 corner = canvas().CanvasToScreen(canvas().ScreenToCanvas({17, 33}));
        EXPECT_NEAR(corner.x, 17, 0.01f);
        EXPECT_NEAR(corner.y, 33, 0.01f);
    }
}

TEST_F(UiLayout, RowPlacesChildrenLeftToRightWithPaddingAndSpacing) {
    auto* rowObject = Element("row", 0, 0, 400, 100);
    auto* row = rowObject->AddComponent<engine::ui::HorizontalLayout>();
    row->padding = {10, 10, 5, 5};
    row->spacing = 6;
    row->childAlign = engine::ui::VerticalAlign::Middle;
    float widths[] = {50, 80, 30};
    std::vector<RectTransform*> children;
    for (float w : widths) {
        auto* child = scene->CreateGameObject("entry", rowObject)->AddComponent<RectTransform>();
        child->sizeDelta = {w, 40};
        child->pivot = {0.3f, 0.8f};  // pivots must not move the laid-out rectangles
        children.push_back(child);
    }
    auto* hidden = scene->CreateGameObject("hidden", rowObject);
    hidden->AddComponent<RectTransform>()->sizeDelta = {500, 40};
    // An inactive child takes no room: counting its 500 units would change the preferred width
    // checked below.
    hidden->SetActive(false);

    canvas().PrepareLayout();
    // Each child starts after the one before it plus the spacing: 10, then 10 + 50 + 6 = 66, then
    // 66 + 80 + 6 = 152.
    float expectedX[] = {10, 66, 152};
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::ui::Rect r = children[i]->rect();
        EXPECT_FLOAT_EQ(r.x, expectedX[i]);
        EXPECT_FLOAT_EQ(r.width, widths[i]);
        EXPECT_FLOAT_EQ(r.y, 30);  // centred in the 90 units inside the padding
    }
    EXPECT_FLOAT_EQ(row->PreferredWidth(), 10 + 50 + 6 + 80 + 6 + 30 + 10);

    // Aligned to the right, the last child ends at 400 - 10 = 390, the inner edge of the padding.
    row->rowAlign = engine::ui::HorizontalAlign::Right;
    // The row now sets the height itself, so 100 - 5 - 5 = 90 replaces the children's own 40.
    row->childControlHeight = true;
    row->Apply();
    EXPECT_FLOAT_EQ(children.back()->rect().x + 30, 390);
    EXPECT_FLOAT_EQ(children.back()->rect().height, 90);
}

// The interface walks skip what holds no interface (the room, the pets), so they must notice
// at once when an element appears below such an object or moves there, or when it is shown.
TEST_F(UiLayout, ElementsBelowObjectsOfTheRoomAreLaidOutAndHitAsSoonAsTheyAreThere) {
    engine::GameObject* room = scene->CreateGameObject("room");
    engine::GameObject* pet = scene->CreateGameObject("pet", room);
    // A frame passes while these objects hold no interface, so whatever the walks remember about
    // them is settled before the row appears.
    Frame();

    auto* rowObject = Element("row", 100, 100, 300, 50, pet);
    auto* row = rowObject->AddComponent<engine::ui::HorizontalLayout>();
    row->spacing = 10;
    RectTransform* first = Element("first", 0, 0, 40, 50, rowObject)->GetComponent<RectTransform>();
    engine::GameObject* second = Element("second", 0, 0, 60, 50, rowObject);
    second->AddComponent<engine::ui::Image>();
    canvas().PrepareLayout();
    EXPECT_FLOAT_EQ(first->rect().x, 100);
    // The second child follows the first: 100 + 40 + 10 = 150.
    EXPECT_FLOAT_EQ(second->GetComponent<RectTransform>()->rect().x, 150);
    // The second element covers canvas x 150..210, y 100..150: screen y 810..860.
    EXPECT_TRUE(canvas().IsPointerOverUI({180, 830}));

    room->SetActive(false);
    // No frame runs after SetActive, so the hit test has to notice the change at once.
    EXPECT_FALSE(canvas().IsPointerOverUI({180, 830}));
    room->SetActive(true);
    EXPECT_TRUE(canvas().IsPointerOverUI({180, 830}));

    engine::GameObject* badge = Element("badge", 400, 800, 50, 50);
    badge->AddComponent<engine::ui::Image>();
    engine::GameObject* bowl = scene->CreateGameObject("bowl");
    Frame();
    // The badge covers canvas x 400..450, y 800..850, which is screen y 110..160.
    EXPECT_TRUE(canvas().IsPointerOverUI({420, 130}));
    badge->SetParent(bowl);
    EXPECT_TRUE(canvas().IsPointerOverUI({420, 130})) << "still an element, under another object";
    scene->Destroy(badge);
    // Destroy takes effect at the end of a frame, so one has to run before the hit test is asked
    // again.
    Frame();
    EXPECT_FALSE(canvas().IsPointerOverUI({420, 130}));
}

}  // namespace
