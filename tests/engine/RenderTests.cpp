// Drawing the world: the camera's conversions, sprites from PNG and SVG, sorting order,
// mirroring, tint and the per-size rasterising of vector art.
#include <cmath>

#include "RenderTestKit.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace {

using engine::Vector2;
using test::Near;
using test::SceneWithCamera;
using test::TempAssets;

// Draws small scenes into an off-screen picture and judges the result by reading back single
// pixels, so the checks rest on what the engine paints. A drawing test points the asset folder at
// a scratch one, writes its pictures there, loads them as sprites, places them through
// SceneWithCamera, calls Draw and compares pixels with a tolerance. With the default scene, world
// (x, y) lands on pixel (50 + 10x, 50 - 10y), and the pixel columns and rows in the checks follow
// from that. Camera conversions, sprite placement and texture lifetimes are checked on returned
// values and counters instead.
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kBlack{0, 0, 0, 255};

struct CameraCase {
    const char* name;
    int width, height;
    // Half the height the camera shows, in world units: 5 shows 10 units from top to bottom.
    float size;
    Vector2 position;
};

TEST(Camera, ScreenAndWorldPointsRoundTripAndKeepTheirAnchors) {
    const CameraCase cases[] = {
        {"phone at the origin", 540, 960, 5, {0, 0}},
        {"dragged across the room", 540, 960, 5, {7.5f, -1.25f}},
        {"landscape, zoomed in", 1280, 720, 2.5f, {-3, 4}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithCamera s(c.width, c.height, c.size);
        // The kit leaves the camera at the origin, so each case moves it here, before any
        // conversion is asked for.
        s.cameraObject->transform().SetPosition(c.position);
        const engine::Camera& cam = *s.camera;
        // The centre of the screen is where the camera stands; the top-left corner is up-left.
        Vector2 centre = cam.ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4);
        Vector2 corner = cam.ScreenToWorldPoint({0, 0});
        EXPECT_NEAR(corner.y, c.position.y + c.size, 1e-4);
        // The half width follows from the picture's shape: 540 x 960 at size 5 gives 5 * 540 / 960
        // = 2.8125, so the corner of the first case is (-2.8125, 5).
        EXPECT_NEAR(corner.x, c.position.x - c.size * c.width / c.height, 1e-4);
        for (Vector2 screen :
             {Vector2{0, 0}, Vector2{13, 400}, Vector2{float(c.width), float(c.height)}}) {
            // Going to the world and back must return the same pixel, also off the centre lines
            // and at the far corner, where an error in scale or offset would show most.
            Vector2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen));
            EXPECT_NEAR(back.x, screen.x, 1e-3);
            EXPECT_NEAR(back.y, screen.y, 1e-3);
        }
        // Screen y grows downwards: a point higher in the world is nearer the top.
        EXPECT_LT(cam.WorldToScreenPoint(c.position + Vector2{0, 1}).y, c.height / 2.0f);
    }
}

TEST(Camera, MainIsTheFirstActiveCamera) {
    SceneWithCamera s;
    EXPECT_EQ(engine::Camera::ForScene(s.scene), s.camera);
    engine::GameObject* second = s.scene.CreateGameObject("Second Camera");
    auto* other = second->AddComponent<engine::Camera>();
    // Switching off the whole object, not the camera component, must be enough for the lookup to
    // pass on to the other camera.
    s.cameraObject->SetActive(false);
    EXPECT_EQ(engine::Camera::ForScene(s.scene), other);
}

struct SortCase {
    const char* name;
    int redOrder, blueOrder;  // red is created first
    // Expected colour where the two squares overlap.
    SDL_Color onTop;
};

TEST(RenderSystem, SortingOrderDecidesWhichSpriteIsOnTop) {
    const SortCase cases[] = {
        {"red above", 5, 1, kRed},
        {"blue above", 1, 5, kBlue},
        {"equal orders: the later one", 3, 3, kBlue},
        {"negative orders", -1, -2, kRed},
    };
    TempAssets assets;
    assets.Write("red.svg", test::SquareSvg("#ff0000"));
    assets.Write("blue.svg", test::SquareSvg("#0000ff"));
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithCamera s;
        // The sprite is loaded straight from its file path, so the test sets the pixels per unit
        // itself.
        auto red = engine::Sprite::Load(assets.Path("red.svg"));
        auto blue = engine::Sprite::Load(assets.Path("blue.svg"));
        ASSERT_TRUE(red && blue);
        red->pixelsPerUnit = blue->pixelsPerUnit = 5;  // 2 world units, 20 pixels
        s.AddSprite("red", red, {0, 0}, c.redOrder);
        // Red covers columns 40 to 60 and blue, one unit to the right, 50 to 70. They share 50 to
        // 60, so column 53 shows the winner while 42 and 68 each see one square.
        s.AddSprite("blue", blue, {1, 0}, c.blueOrder);
        s.Draw();
        EXPECT_TRUE(Near(s.Pixel(53, 50), c.onTop));  // where both overlap
        EXPECT_TRUE(Near(s.Pixel(42, 50), kRed));     // red alone
        EXPECT_TRUE(Near(s.Pixel(68, 50), kBlue));    // blue alone
        EXPECT_TRUE(Near(s.Pixel(5, 5), kBlack));     // nothing
    }
}

TEST(RenderSystem, DisabledAndInactiveRenderersAreNotDrawn) {
    TempAssets assets;
    assets.Write("red.svg", test::SquareSvg("#ff0000"));
    SceneWithCamera s;
    auto red = engine::Sprite::Load(assets.Path("red.svg"));
    red->pixelsPerUnit = 5;
    engine::SpriteRenderer* disabled = s.AddSprite("disabled", red, {-2, 0});
    engine::SpriteRenderer* hidden = s.AddSprite("hidden", red, {2, 0});
    // Two separate switches are tested: the first stops one component, the next the whole object
    // that carries it. Both renderers share one sprite, so neither switch may act on the picture
    // itself.
    disabled->SetEnabled(false);
    hidden->gameObject().SetActive(false);
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(30, 50), kBlack));
    EXPECT_TRUE(Near(s.Pixel(70, 50), kBlack));
    // Drawing again with both switched on proves that the sampled pixels lie inside the squares,
    // so the black seen before came from the switches and not from a wrong position.
    disabled->SetEnabled(true);
    hidden->gameObject().SetActive(true);
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(30, 50), kRed));
    EXPECT_TRUE(Near(s.Pixel(70, 50), kRed));
}

TEST(SpriteRenderer, FlipXMirrorsThePictureAroundItsPivot) {
    TempAssets assets;
    test::WriteSplitPng(assets.Path("split.png"), 20, 20, kRed, kBlue);
    SceneWithCamera s;
    auto split = engine::Sprite::Load(assets.Path("split.png"));
    ASSERT_TRUE(split);
    // The 20 pixels cover columns 40 to 60, with the colour edge at column 50, so 45 and 55 sit in
    // the middle of each half.
    split->pixelsPerUnit = 10;  // 2 world units
    engine::SpriteRenderer* r = s.AddSprite("split", split, {0, 0});
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(45, 50), kRed));
    EXPECT_TRUE(Near(s.Pixel(55, 50), kBlue));
    r->flipX = true;
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(45, 50), kBlue));
    EXPECT_TRUE(Near(s.Pixel(55, 50), kRed));
    // With the pivot on the left edge the picture hangs right of its position; mirrored, left.
    split->pivot = {0, 0.5f};
    r->flipX = false;
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(55, 50), kRed));
    // The previous draw painted this pixel, so black here also shows that a new draw starts from
    // an empty picture.
    EXPECT_TRUE(Near(s.Pixel(45, 50), kBlack));
    r->flipX = true;
    s.Draw();
    // Mirrored about the left-edge pivot, the picture covers columns 30 to 50, with red still next
    // to the pivot and blue beyond it.
    EXPECT_TRUE(Near(s.Pixel(45, 50), kRed));
    EXPECT_TRUE(Near(s.Pixel(35, 50), kBlue));
    EXPECT_TRUE(Near(s.Pixel(55, 50), kBlack));
}

TEST(SpriteRenderer, ColourTintMultipliesThePicture) {
    TempAssets assets;
    assets.Write("white.svg", test::SquareSvg("#ffffff"));
    SceneWithCamera s;
    auto white = engine::Sprite::Load(assets.Path("white.svg"));
    white->pixelsPerUnit = 5;
    engine::SpriteRenderer* r = s.AddSprite("white", white, {0, 0});
    r->color = {1, 0.5f, 0, 1};
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(50, 50), {255, 128, 0, 255}));
    r->color = {1, 0.5f, 0, 0.5f};  // half see-through over the black background
    s.Draw();
    // The tint gives (255, 128, 0), and half opacity over black halves that to about (128, 64, 0).
    // If the earlier draw were still there, red would stay at 255.
    EXPECT_TRUE(Near(s.Pixel(50, 50), {128, 64, 0, 255}));
}

struct PlacementCase {
    const char* name;
    Vector2 position, scale, pivot;
    float rotation;
    engine::SpriteRenderer::Pose pose;
    bool flipX;
    float x, y, w, h, angle;  // expected output rectangle (pixels) and SDL angle
};

// A picture of 2 x 1 world units under a camera of 10 pixels per unit centred on (50, 50).
TEST(SpriteRenderer, PlacesThePictureByTransformPivotAndPose) {
    using Pose = engine::SpriteRenderer::Pose;
    // The rectangle is the unturned one, and the angle turns it about its own centre. For the
    // quarter turn, the picture's centre swings from one unit right of the pivot to one unit above
    // it, pixel (50, 40), so a 20 x 10 rectangle starts at (40, 35). Angles change sign because
    // world rotation runs counter-clockwise and SDL's clockwise. Mirroring also reverses the
    // pose's sideways shift and turn: the centre goes from column 55 to 45 and the angle from -10
    // to 10.
    const PlacementCase cases[] = {
        {"at the origin", {0, 0}, {1, 1}, {0.5f, 0.5f}, 0, Pose{}, false, 40, 45, 20, 10, 0},
        {"moved up and right", {1, 2}, {1, 1}, {0.5f, 0.5f}, 0, Pose{}, false, 50, 25, 20, 10, 0},
        {"scaled", {0, 0}, {2, 3}, {0.5f, 0.5f}, 0, Pose{}, false, 30, 35, 40, 30, 0},
        {"bottom-left pivot", {0, 0}, {1, 1}, {0, 0}, 0, Pose{}, false, 50, 40, 20, 10, 0},
        {"turned a quarter about a left pivot",
         {0, 0},
         {1, 1},
         {0, 0.5f},
         90,
         Pose{},
         false,
         40,
         35,
         20,
         10,
         -90},
        {"posed",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         0,
         Pose{{0.5f, 0}, {1, 2}, 10, 1},
         false,
         45,
         40,
         20,
         20,
         -10},
        {"posed and mirrored",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         0,
         Pose{{0.5f, 0}, {1, 2}, 10, 1},
         true,
         35,
         40,
         20,
         20,
         10},
    };
    TempAssets assets;
    test::WriteSplitPng(assets.Path("wide.png"), 20, 10, kRed, kBlue);
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithCamera s;
        auto wide = engine::Sprite::Load(assets.Path("wide.png"));
        ASSERT_TRUE(wide);
        wide->pixelsPerUnit = 10;
        wide->pivot = c.pivot;
        engine::SpriteRenderer* r = s.AddSprite("wide", wide, c.position);
        r->transform().localScale = c.scale;
        r->transform().localRotation = c.rotation;
        r->pose = c.pose;
        r->flipX = c.flipX;
        // Only the computed placement is checked; nothing is drawn, so the colours of the picture
        // do not matter here.
        auto placed = r->PlacementOn(*s.camera);
        ASSERT_TRUE(placed);
        EXPECT_NEAR(placed->x, c.x, 1e-3);
        EXPECT_NEAR(placed->y, c.y, 1e-3);
        EXPECT_NEAR(placed->width, c.w, 1e-3);
        EXPECT_NEAR(placed->height, c.h, 1e-3);
        EXPECT_NEAR(placed->angle, c.angle, 1e-3);
        EXPECT_EQ(placed->mirrored, c.flipX);
    }
}

// The edge between the red and the blue half, scanned along the middle row: how many pixels
// are neither red nor blue.
int BlurredPixelsAcrossEdge(const SceneWithCamera& s, int from, int to, int row) {
    int blurred = 0;
    for (int x = from; x < to; ++x) {
        SDL_Color p = s.Pixel(x, row);
        // Background black counts as blurred too, so the scanned range must lie wholly inside the
        // picture.
        if (!Near(p, kRed, 8) && !Near(p, kBlue, 8)) ++blurred;
    }
    return blurred;
}

TEST(Sprite, VectorArtIsRasterisedCrisplyAtEachDrawnSizeAndCachedPerSize) {
    TempAssets assets;
    assets.Write("split.svg", test::SplitSquareSvg("#ff0000", "#0000ff"));
    SceneWithCamera s(400, 400, 20);  // 10 pixels per world unit
    auto split = engine::Sprite::Load(assets.Path("split.svg"));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->pixelSize(), Vector2(10, 10));  // the view box
    split->pixelsPerUnit = 10;                       // 1 world unit: 10 pixels on screen
    engine::SpriteRenderer* r = s.AddSprite("split", split, {0, 0});
    s.Draw();
    // Rasters are counted after a draw, since the size needed depends on the transform and the
    // camera.
    EXPECT_EQ(split->rasterisations(), 1u);
    // Drawn 32 times larger: a fresh raster, so the edge stays one pixel wide instead of a
    // blur 32 pixels wide from stretching the small one.
    r->transform().localScale = {32, 32};
    s.Draw();
    EXPECT_EQ(split->rasterisations(), 2u);
    // At scale 32 the picture is 320 pixels wide, columns 40 to 360, so the scan from 100 to 300
    // stays inside it and crosses the edge at 200.
    EXPECT_LE(BlurredPixelsAcrossEdge(s, 100, 300, 200), 2);
    EXPECT_TRUE(Near(s.Pixel(190, 200), kRed));
    EXPECT_TRUE(Near(s.Pixel(210, 200), kBlue));
    // Sizes within one step share a raster; the first size is still kept.
    r->transform().localScale = {31.5f, 31.5f};
    s.Draw();
    r->transform().localScale = {1, 1};
    s.Draw();
    // One check covers both draws: 315 pixels must reuse the raster made for 320, and the return
    // to 10 pixels must find the first raster still cached.
    EXPECT_EQ(split->rasterisations(), 2u);
}

TEST(Sprite, TexturesGoWithTheirRendererAndTheirSprite) {
    TempAssets assets;
    assets.Write("red.svg", test::SquareSvg("#ff0000"));
    auto red = engine::Sprite::Load(assets.Path("red.svg"));
    ASSERT_TRUE(red);
    SDL_FRect rect{0, 0, 10, 10};
    {
        // A texture belongs to one SDL renderer, so drawing the same sprite on two of them needs
        // two cache entries. Both renderers end with this block while the sprite lives on, which
        // leaves the count at 0.
        engine::OffscreenRenderer first(20, 20), second(20, 20);
        red->Draw(first.renderer(), rect, kRed);
        red->Draw(second.renderer(), rect, kRed);
        EXPECT_EQ(engine::TextureCache::Count(red.get()), 2u);
    }
    EXPECT_EQ(engine::TextureCache::Count(red.get()), 0u);
    engine::OffscreenRenderer third(20, 20);
    red->Draw(third.renderer(), rect, kRed);
    // The address is kept only to ask the cache about the sprite after it is gone; the test does
    // not read through it. The reset below must release the last owner for the count to drop.
    const engine::Sprite* gone = red.get();
    red.reset();
    EXPECT_EQ(engine::TextureCache::Count(gone), 0u);
}

TEST(Sprite, MissingOrBrokenPicturesLogAnErrorNamingThemAndYieldNothing) {
    TempAssets assets;
    assets.Write("art/broken.png", "this is not a picture");
    assets.Write("art/broken-vector.svg", "<svg nonsense");
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::LoadSprite("art/no-such-picture"), nullptr);
    EXPECT_TRUE(log.Contains("Missing asset: art/no-such-picture"));
    for (const char* broken : {"art/broken", "art/broken-vector"}) {
        log.Clear();
        EXPECT_EQ(engine::Resources::LoadSprite(broken), nullptr);
        // Exactly one line per broken picture: clearing the log in each round keeps the reports
        // apart.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
        EXPECT_NE(log.Lines()[0].text.find(broken), std::string::npos) << log.Lines()[0].text;
    }
    // Asked again, it is not reported again; a renderer without a sprite draws nothing.
    log.Clear();
    // The failure is remembered, so a picture asked for again and again does not flood the log.
    EXPECT_EQ(engine::Resources::LoadSprite("art/no-such-picture"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    SceneWithCamera s;
    s.AddSprite("empty", nullptr, {0, 0});
    s.Draw();
    EXPECT_TRUE(Near(s.Pixel(50, 50), kBlack));
}

TEST(Resources, VectorArtIsOneWorldUnitAcross) {
    TempAssets assets;
    assets.Write("art/red.svg", test::SquareSvg("#ff0000"));
    auto red = engine::Resources::LoadSprite("art/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name(), "red");
    // Here the loader chooses the pixels per unit, unlike the tests above that set it by hand: a
    // view box 10 wide must get 10 per unit.
    EXPECT_FLOAT_EQ(red->pixelSize().x / red->pixelsPerUnit, 1.0f);
    EXPECT_EQ(engine::Resources::LoadSprite("art/red"), red);  // loaded once, shared
}

}  // namespace
