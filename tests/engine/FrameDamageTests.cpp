// A frame drawn again only where it changed since the last one gives exactly the pixels of a
// whole redraw: a seeded room (an opaque wall and floor, see-through pictures, a turned and a
// tinted one, lights, the night filter, an interface) changed one way at a time, drawn both ways.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/ColorFilter.h"
#include "engine/Compositor.h"
#include "engine/FrameClear.h"
#include "engine/FrameDamage.h"
#include "engine/Light2D.h"
#include "engine/SoftwareDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::software::FrameDamage;

constexpr int kWidth = 180, kHeight = 320;

// A picture in memory with SDL's software renderer over it, as a window's or a headless frame.
struct SoftwareFrame {
    SoftwareFrame(Uint32 format, int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
        engine::software::AttachFrame(renderer, surface);
    }
    ~SoftwareFrame() {
        engine::software::AttachFrame(renderer, nullptr);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The room's frames: blended draws, as the game sets its renderer.
struct Pixels : SoftwareFrame {
    explicit Pixels(Uint32 format) : SoftwareFrame(format, kWidth, kHeight) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    engine::Graphics graphics() const { return {renderer, kWidth, kHeight, surface}; }
    // The first pixel that differs from another picture's, or -1.
    int FirstDifference(const Pixels& other) const {
        for (int y = 0; y < kHeight; ++y) {
            const auto* a = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
            const auto* b =
                static_cast<const Uint32*>(other.surface->pixels) + y * other.surface->pitch / 4;
            for (int x = 0; x < kWidth; ++x)
                if (a[x] != b[x]) return y * kWidth + x;
        }
        return -1;
    }
};

struct Room {
    test::TempAssets assets;
    test::SceneWithCamera s{kWidth, kHeight, 16};
    std::vector<engine::SpriteRenderer*> pictures;
    engine::SpriteRenderer* hidden = nullptr;
    engine::Light2D* lamp = nullptr;
    engine::ColorFilter* night = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* band = nullptr;

    std::shared_ptr<engine::Sprite> Png(const std::string& name, int w, int h, SDL_Color left,
                                        SDL_Color right) {
        test::WriteSplitPng(assets.Path(name + ".png"), w, h, left, right);
        auto sprite = engine::Sprite::Load(assets.Path(name + ".png"));
        sprite->pixelsPerUnit = 10;
        return sprite;
    }

    Room() {
        s.camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        // The wall and the floor cover all but a band on the right, where the clear shows.
        s.AddSprite("wall", Png("wall", 160, 200, {200, 180, 150, 255}, {190, 170, 140, 255}),
                    {-1, 6}, -10);
        s.AddSprite("floor", Png("floor", 160, 120, {120, 90, 60, 255}, {110, 80, 50, 255}),
                    {-1, -10}, -10);
        std::mt19937 random(20);
        std::uniform_real_distribution<float> x(-8, 8), y(-14, 14);
        for (int i = 0; i < 10; ++i) {
            auto sprite = Png("thing" + std::to_string(i), 20 + 3 * i, 30 - i,
                              {Uint8(40 * i), 200, 90, Uint8(100 + 15 * i)}, {250, 40, 40, 160});
            pictures.push_back(s.AddSprite("thing", sprite, {x(random), y(random)}, i));
        }
        pictures[3]->transform().SetRotation(30);
        pictures[5]->color = {1, 0.5f, 0.8f, 0.7f};
        hidden = s.AddSprite("hidden", Png("hidden", 25, 25, {0, 0, 255, 200}, {0, 255, 0, 90}),
                             {2, 2}, 4);
        hidden->gameObject().SetActive(false);
        s.AddLight(engine::Light2D::Type::Global, 0.7f, {}, 1);
        lamp = s.AddLight(engine::Light2D::Type::Point, 0.6f, {3, 5}, 6);
        night = s.scene.CreateGameObject("night")->AddComponent<engine::ColorFilter>();
        night->color = {0.9f, 0.8f, 1, 1};
        AddInterface();
        test::RunStandaloneFrame(s.scene);
    }

    void AddInterface() {
        std::filesystem::create_directories(assets.Path("fonts"));
        std::filesystem::copy_file(std::string(QUILLO_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                                   assets.Path("fonts/DejaVuSans.ttf"));
        band = s.Element("band", 0, 860, 540, 100)->AddComponent<engine::ui::Image>();
        band->color = {20, 20, 60, 150};
        label = s.Element("label", 40, 880, 300, 60)->AddComponent<engine::ui::Text>();
        label->text = "120";
    }
};

struct Change {
    const char* name;
    std::function<void(Room&)> apply;
    enum class Expect { Nothing, Part, Whole } drawn;
};

class FrameDamageTest : public ::testing::TestWithParam<std::tuple<Change, Uint32>> {};

// Frames drawn both ways, the change made before the third: every pixel must agree, and the
// gathered frame must have drawn what the case expects (so a frame always drawn whole, or never
// drawn, cannot pass).

TEST_P(FrameDamageTest, DrawsThePixelsOfAWholeRedraw) {
    const auto& [change, format] = GetParam();
    // Two rooms made alike, one drawn through the gathering, one whole as before.
    Room room, reference;
    Pixels gathered(format), whole(format);
    FrameDamage damage;
    auto draw = [&] {
        engine::Graphics g = gathered.graphics();
        damage.Begin(gathered.renderer, gathered.surface);
        room.s.scene.Render(g);
        EXPECT_TRUE(damage.Finish());
        engine::Graphics w = whole.graphics();
        reference.s.scene.Render(w);
    };
    draw();
    EXPECT_TRUE(damage.drewWhole());  // nothing to compare the first frame with
    draw();
    EXPECT_FALSE(damage.drewWhole());
    EXPECT_TRUE(damage.drawn().empty());
    ASSERT_EQ(gathered.FirstDifference(whole), -1);
    change.apply(room);
    change.apply(reference);
    draw();
    EXPECT_EQ(gathered.FirstDifference(whole), -1) << "first pixel that differs";
    switch (change.drawn) {
        case Change::Expect::Nothing:
            EXPECT_TRUE(damage.drawn().empty());
            EXPECT_FALSE(damage.drewWhole());
            break;
        case Change::Expect::Part:
            EXPECT_FALSE(damage.drewWhole());
            EXPECT_FALSE(damage.drawn().empty());
            break;
        case Change::Expect::Whole:
            EXPECT_TRUE(damage.drewWhole());
            break;
    }
    // One more frame: what the change left behind stays right.
    draw();
    EXPECT_EQ(gathered.FirstDifference(whole), -1);
}

using Expect = Change::Expect;
const Change kChanges[] = {
    {"NothingChanged", [](Room&) {}, Expect::Nothing},
    {"OnePictureMoved",
     [](Room& r) {
         r.pictures[2]->transform().SetPosition({4.37f, -3.2f});
     },
     Expect::Part},
    {"OnePictureMovedIntoTheClearedBand",
     [](Room& r) {
         r.pictures[1]->transform().SetPosition({8.1f, 0.5f});
     },
     Expect::Part},
    {"OneAppeared", [](Room& r) { r.hidden->gameObject().SetActive(true); }, Expect::Part},
    {"OneVanished", [](Room& r) { r.pictures[7]->gameObject().SetActive(false); }, Expect::Part},
    {"ATintChanged", [](Room& r) { r.pictures[5]->color.a = 0.4f; }, Expect::Part},
    {"ATurnChanged", [](Room& r) { r.pictures[3]->transform().SetRotation(47); }, Expect::Part},
    {"TheOrderChanged", [](Room& r) { r.pictures[0]->sortingOrder = 20; }, Expect::Part},
    {"ALightMoved",
     [](Room& r) {
         r.lamp->transform().SetPosition({-2, 1});
     },
     Expect::Whole},
    {"TheFilterChanged",
     [](Room& r) {
         r.night->color = {0.5f, 0.5f, 0.9f, 1};
     },
     Expect::Whole},
    {"TheCameraMoved",
     [](Room& r) {
         r.s.cameraObject->transform().SetPosition({0.3f, 0});
     },
     Expect::Whole},
    {"ALabelChanged", [](Room& r) { r.label->text = "121"; }, Expect::Part},
    {"ABurstOfSmallPictures",  // more changed places than are kept apart before joining
     [](Room& r) {
         auto dot = r.Png("dot", 3, 3, {255, 255, 0, 200}, {255, 128, 0, 255});
         std::mt19937 random(7);
         std::uniform_real_distribution<float> x(-8, 0), y(-14, 14);
         for (int i = 0; i < 60; ++i)
             r.s.AddSprite("dot", dot, {x(random), y(random)}, 30);
         test::RunStandaloneFrame(r.s.scene);
     },
     Expect::Part},
    {"TheInterfaceMoved",
     [](Room& r) {
         r.band->rectTransform()->anchoredPosition = {0, 850};
     },
     Expect::Part},
};

INSTANTIATE_TEST_SUITE_P(Changes, FrameDamageTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            // headless frames and a window's XRGB
                                            ::testing::Values(Uint32(SDL_PIXELFORMAT_RGBA32),
                                                              Uint32(SDL_PIXELFORMAT_RGB888))),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == SDL_PIXELFORMAT_RGBA32 ? "Rgba"
                                                                                       : "Xrgb");
                         });

TEST(FrameDamage, AFrameWithSomethingDrawnBySdlIsDrawnAgainWhole) {
    Room room;
    Pixels pixels(SDL_PIXELFORMAT_RGBA32);
    FrameDamage damage;
    engine::Graphics g = pixels.graphics();
    for (int frame = 0; frame < 2; ++frame) {
        damage.Begin(pixels.renderer, pixels.surface);
        room.s.scene.Render(g);
        ASSERT_TRUE(damage.Finish());
    }
    damage.Begin(pixels.renderer, pixels.surface);
    room.s.scene.Render(g);
    SDL_Rect caret{10, 10, 2, 20};
    engine::software::DrawnBySdl(pixels.renderer);  // as a caret drawn by SDL says
    SDL_RenderFillRect(pixels.renderer, &caret);
    EXPECT_FALSE(damage.Finish());
    // The caller drew it whole; the next frame has nothing to compare with.
    damage.Begin(pixels.renderer, pixels.surface);
    room.s.scene.Render(g);
    ASSERT_TRUE(damage.Finish());
    EXPECT_TRUE(damage.drewWhole());
}

// Seeded lists of draws, as a frame gathers them, played through the list (leaving out what
// later opaque pictures cover) and drawn plainly one after the other: the same bytes. Each list
// has opaque pictures with soft edges and holes, see-through ones, pictures kept in the other
// byte order and mirrored ones; plain copies, colour tints, alpha tints, turned copies, opaque
// and see-through fills, cut by viewports and clips, under the light and the night filter with
// an interface between them, some of it opaque.
namespace lists {

constexpr int kW = 200, kH = 150;

using engine::software::Tint;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture of random colours whose alphas follow one of a few shapes.
SurfacePtr Art(std::mt19937& random, int kind, Uint32 format) {
    std::uniform_int_distribution<int> size(20, 95);
    const int w = size(random), h = size(random);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    const int edge = int(random() % 4), holeX = int(random() % unsigned(w)),
              holeY = int(random() % unsigned(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 a = 255;
            if (kind == 1 && (x < edge || y < edge || x >= w - edge || y >= h - edge))
                a = Uint8(random() % 256);  // a soft edge
            if (kind == 1 && std::abs(x - holeX) < 3 && std::abs(y - holeY) < 2) a = 0;
            if (kind == 2) a = Uint8((x + y) % 7 == 0 ? 255 : random() % 256);  // see-through
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                SDL_MapRGBA(s->format, Uint8(random()), Uint8(random()), Uint8(random()), a);
        }
    return s;
}

struct Op {
    enum class Kind { Clear, Draw, Turned, Fill, Light, Colour, LightThenColour, ColourWithin };
    Kind kind = Kind::Draw;
    std::size_t picture = 0;
    int x = 0, y = 0;
    double degrees = 0;
    float fx = 0, fy = 0, fw = 0, fh = 0;
    Tint tint;
    SDL_Rect view{0, 0, kW, kH}, clip{0, 0, kW, kH};
};

// A frame's pixels with a software renderer over them; each starts from the same noise.
struct Target : SoftwareFrame {
    explicit Target(Uint32 format, int w = kW, int h = kH) : SoftwareFrame(format, w, h) {
        std::mt19937 random(99);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          y * surface->pitch)[x] = Uint32(random());
    }
    long long BytesDiffering(const Target& other) const {
        long long n = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            const auto* b = static_cast<const Uint8*>(other.surface->pixels) + y * surface->pitch;
            for (int i = 0; i < surface->w * 4; ++i)
                n += a[i] != b[i];
        }
        return n;
    }
};

// One seeded frame's pictures (in a frame's byte order), light map, interface places and draws.
struct List {
    List(unsigned seed, const Target& target) : random(seed) {
        engine::software::Frame frame;
        EXPECT_TRUE(engine::software::FrameFor(target.renderer, frame));
        for (int i = 0; i < 14; ++i) {
            // Pictures kept in the frame's byte order and in the other one (drawn across).
            const Uint32 format = i % 4 == 3 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
            SurfacePtr art = Art(random, i % 3 == 2 ? 2 : i % 3, format);
            if (i % 5 == 4) {  // a mirrored copy, as a pet facing the other way has
                SDL_Surface* mirrored =
                    engine::software::Scaled(*art, art->w, art->h, 0, art->w, true);
                art.reset(mirrored);
            }
            pictures.push_back(engine::software::Picture::Make(*art, frame));
        }
        light.width = 13;
        light.height = 10;
        for (int i = 0; i < light.width * light.height * 3; ++i)
            light.rgb.push_back(Uint8(60 + random() % 196));
        light.version = seed;
        interface.Cover({{10, 5, 60, 20}, {120, 110, 70, 30}}, kW, kH);
        Make();
    }

    Tint RandomTint() {
        const int kind = int(random() % 10);
        const auto byte = [&] { return Uint8(random()); };
        if (kind < 5) return {};
        if (kind < 7) return {byte(), byte(), byte(), 255};  // a colour tint keeps it opaque
        if (kind < 9) return {255, 255, 255, Uint8(random() % 255)};
        return {byte(), byte(), byte(), Uint8(1 + random() % 254)};
    }

    Op RandomDraw() {
        Op op;
        const int kind = int(random() % 10);
        op.kind = kind < 7 ? Op::Kind::Draw : kind < 9 ? Op::Kind::Turned : Op::Kind::Fill;
        op.picture = random() % pictures.size();
        op.x = int(random() % (kW + 60)) - 50;
        op.y = int(random() % (kH + 60)) - 50;
        op.tint = RandomTint();
        if (op.kind == Op::Kind::Turned) op.degrees = double(int(random() % 7200) - 3600) / 10;
        if (op.kind == Op::Kind::Fill) {
            op.fx = float(op.x) + 0.3f;
            op.fy = float(op.y) + 0.6f;
            op.fw = float(random() % 90) + 0.5f;
            op.fh = float(random() % 70);
            if (random() % 2) op.tint.a = 255;
        }
        if (random() % 5 == 0) {  // an interface element's viewport and mask
            op.view = {int(random() % 40), int(random() % 40), kW - 30, kH - 20};
            op.clip = {int(random() % 50) - 10, int(random() % 50) - 10, int(random() % 150),
                       int(random() % 120)};
        }
        return op;
    }

    static Op Pass(Op::Kind kind) {
        Op op;
        op.kind = kind;
        return op;
    }

    // The world (mostly big pictures, many opaque), the light, an interface, the night filter.
    void Make() {
        if (random() % 8 != 0) ops.push_back(Pass(Op::Kind::Clear));
        for (int i = 0; i < 24; ++i)
            ops.push_back(RandomDraw());
        const bool fused = random() % 2;
        ops.push_back(Pass(fused ? Op::Kind::LightThenColour : Op::Kind::Light));
        for (int i = 0; i < 6; ++i)
            ops.push_back(RandomDraw());
        ops.push_back(Pass(fused ? Op::Kind::ColourWithin : Op::Kind::Colour));
        ops.back().tint = {210, 204, 255, 255};
        ops[ops.size() - 8].tint = {210, 204, 255, 255};  // the fused pass's colour
    }

    void Play(const Target& target) const {
        for (const Op& op : ops)
            Apply(op, target);
    }

    void Apply(const Op& op, const Target& target) const {
        SDL_RenderSetViewport(target.renderer, &op.view);
        SDL_RenderSetClipRect(target.renderer, &op.clip);
        engine::software::Frame frame;
        if (op.kind != Op::Kind::Clear) {
            EXPECT_TRUE(engine::software::FrameFor(target.renderer, frame));
        }
        SDL_Surface& s = *target.surface;
        const engine::software::Picture& picture = *pictures[op.picture];
        switch (op.kind) {
            case Op::Kind::Clear:
                engine::ClearFrame(target.renderer, target.surface, 25, 50, 75);
                break;
            case Op::Kind::Draw:
                engine::software::Draw(frame, picture, op.x, op.y, op.tint);
                break;
            case Op::Kind::Turned:
                engine::software::DrawTurned(frame, picture, op.x, op.y, op.degrees, op.tint);
                break;
            case Op::Kind::Fill:
                engine::software::Fill(frame, op.fx, op.fy, op.fw, op.fh, op.tint);
                break;
            case Op::Kind::Light:
                engine::software::MultiplyByLight(s, light, &stretched);
                break;
            case Op::Kind::Colour:
                engine::software::MultiplyByColour(s, op.tint.r, op.tint.g, op.tint.b);
                break;
            case Op::Kind::LightThenColour:
                engine::software::MultiplyByLightThenColour(s, light, &stretched, op.tint.r,
                                                            op.tint.g, op.tint.b, interface);
                break;
            case Op::Kind::ColourWithin:
                engine::software::MultiplyByColour(s, op.tint.r, op.tint.g, op.tint.b, interface);
                break;
        }
        SDL_RenderSetViewport(target.renderer, nullptr);
        SDL_RenderSetClipRect(target.renderer, nullptr);
    }

    std::mt19937 random;
    std::vector<std::unique_ptr<engine::software::Picture>> pictures;
    engine::software::LightMap light;
    mutable engine::software::StretchedLight stretched;
    engine::software::CoveredSpans interface;
    std::vector<Op> ops;
};

class PlayedList : public ::testing::TestWithParam<std::tuple<unsigned, Uint32>> {};

// Plays the list draw by draw into one frame and through a frame's list into the other (whole,
// or only where it changed since the list before), which must come out the same to the byte.
void PlayBothWays(List& list, Target& plain, Target& played, FrameDamage& damage, bool whole) {
    list.Play(plain);
    damage.Begin(played.renderer, played.surface);
    list.Play(played);
    ASSERT_TRUE(damage.Finish(whole));
    EXPECT_EQ(played.BytesDiffering(plain), 0);
}

TEST_P(PlayedList, LeavesOutOnlyWhatLaterOpaquePicturesCover) {
    const auto& [seed, format] = GetParam();
    Target plain(format), played(format);
    List list(seed, plain);
    FrameDamage damage;
    ASSERT_NO_FATAL_FAILURE(PlayBothWays(list, plain, played, damage, true));
    const bool cleared = list.ops.front().kind == Op::Kind::Clear;
    if (cleared) {
        EXPECT_GT(damage.leftOut(), 0) << "the clear under the opaque pictures";
    }

    // The next frame with one picture moved a few pixels and another tinted anew, drawn again
    // only where the two frames differ.
    if (!cleared) return;
    Op& moved = list.ops[1 + seed % 20];
    moved.x += 3;
    moved.y -= 2;
    list.ops[2 + seed % 19].tint = list.RandomTint();
    ASSERT_NO_FATAL_FAILURE(PlayBothWays(list, plain, played, damage, false));
    EXPECT_FALSE(damage.drewWhole());
}

// A picture under a grid of opaque squares with gaps between them is left more pieces uncovered
// than a draw is cut into: it is drawn whole, its covered pixels painted over as before.
TEST(PlayedList, ADrawUncoveredInTooManyPiecesIsDrawnWhole) {
    for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_RGB888)}) {
        constexpr int w = 600, h = 400;
        Target plain(format, w, h), played(format, w, h);
        List list(3, plain);
        list.ops.clear();
        SurfacePtr art(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        std::mt19937 random(4);
        for (int i = 0; i < w * h; ++i)
            static_cast<Uint32*>(art->pixels)[i] = Uint32(random()) | 0x01000000u;  // no alpha 0
        engine::software::Frame frame;
        ASSERT_TRUE(engine::software::FrameFor(plain.renderer, frame));
        list.pictures.push_back(engine::software::Picture::Make(*art, frame));
        Op under;
        under.picture = list.pictures.size() - 1;
        under.view = under.clip = {0, 0, w, h};
        list.ops.push_back(under);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 17; ++x) {
                Op square;
                square.kind = Op::Kind::Fill;
                square.view = square.clip = {0, 0, w, h};
                square.fx = float(x * 35);
                square.fy = float(y * 35);
                square.fw = square.fh = 33;
                square.tint = {Uint8(x * 18), Uint8(y * 60), 90, 255};
                list.ops.push_back(square);
            }
        FrameDamage damage;
        ASSERT_NO_FATAL_FAILURE(PlayBothWays(list, plain, played, damage, true));
        EXPECT_EQ(damage.leftOut(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayedList,
                         ::testing::Combine(::testing::Range(1u, 41u),
                                            ::testing::Values(Uint32(SDL_PIXELFORMAT_RGBA32),
                                                              Uint32(SDL_PIXELFORMAT_RGB888))),
                         [](const auto& info) {
                             return "Seed" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == SDL_PIXELFORMAT_RGBA32 ? "Rgba"
                                                                                       : "Xrgb");
                         });

}  // namespace lists

}  // namespace
