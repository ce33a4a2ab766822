// The natural size of vector art read from the <svg> element's attributes: the same size the
// rasteriser gives the picture, for the game's own art and for the odd ways a file may say it,
// and a clear reason for text that is no sized SVG.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderTestKit.h"
#include "engine/Log.h"
#include "engine/SvgSize.h"

namespace {

using engine::SvgSize;
using engine::Vector2;

// The size of the picture SDL_image rasterises at its natural size; -1 x -1 when it cannot.
Vector2 RasterisedSize(const std::string& source) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* surface = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) return {-1, -1};
    Vector2 size{float(surface->w), float(surface->h)};
    SDL_FreeSurface(surface);
    return size;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own pictures, and a few of the emoji pictures when the art is installed.
std::vector<std::filesystem::path> GameArt() {
    const std::filesystem::path assets = std::string(QUILLO_SOURCE_DIR) + "/assets";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(assets, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename() == "art") it.disable_recursion_pending();
        if (it->path().extension() == ".svg") files.push_back(it->path());
    }
    for (const char* emoji : {"cat-face", "dog", "red-apple", "bathtub", "wrapped-gift"})
        if (std::filesystem::exists(assets / "art" / (std::string(emoji) + ".svg")))
            files.push_back(assets / "art" / (std::string(emoji) + ".svg"));
    return files;
}

TEST(SvgSize, TheGameArtIsTheSizeTheRasteriserGivesIt) {
    const std::vector<std::filesystem::path> files = GameArt();
    ASSERT_GT(files.size(), 20u);
    for (const auto& file : files) {
        std::string source = ReadFile(file);
        SvgSize read = SvgSize::Read(source);
        ASSERT_TRUE(read.ok()) << file << ": " << read.error;
        EXPECT_EQ(read.pixels, RasterisedSize(source)) << file;
    }
}

TEST(SvgSize, UnitsViewBoxesAndOddAttributesReadAsTheRasteriserReadsThem) {
    const std::string body = "><rect width='10' height='100'/></svg>";
    const char* roots[] = {
        "<svg viewBox=\"0 0 10 100\"",                                   // only a view box
        "<svg viewBox=\"0,0,40.5,30.2\" width=\"100%\" height=\"50%\"",  // relative sizes
        "<svg width=\"10mm\" height=\"1in\"",                            // units
        "<svg width=\"12.5pt\" height=\"3pc\"",
        "<svg width=\"2cm\" height=\"20.2px\"",
        "<svg width=\"1e1\" height=\"2E1\"",                           // exponents
        "<svg stroke-width=\"5\" width=\"40\" viewBox=\"0 0 20 10\"",  // a "width" in a name
        "<svg\n  height = '7.2' width='9'\tviewBox='0 0 1 1'",         // spacing, single quotes
        "<svg width=\"auto\" height=\"x\" viewBox=\"0 0 64.3 20.1\"",  // no numbers
        "<svg width=\"300\" height=\"200\" viewBox=\"0 0 30 20\"",     // scaled view box
        "<?xml version='1.0'?>\n<!-- by hand --><!DOCTYPE svg [<!ENTITY a '>'>]>\n"
        "<svg width='24' height='48'",  // a prolog
    };
    for (const char* root : roots) {
        std::string source = root + body;
        SvgSize read = SvgSize::Read(source);
        ASSERT_TRUE(read.ok()) << root << ": " << read.error;
        EXPECT_EQ(read.pixels, RasterisedSize(source)) << root;
    }
}

// A side that neither its attribute nor a view box gives depends on the drawing: the picture
// is then rasterised once at load, and still gets the rasteriser's size.
TEST(SvgSize, ASideLeftToTheDrawingIsMeasuredByRasterising) {
    const std::string source =
        "<svg width=\"40\" height=\"3em\"><rect width='10' height='70'/></svg>";
    SvgSize read = SvgSize::Read(source);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.pixels, Vector2(40, 0));
    test::TempAssets assets;
    auto sprite = engine::Sprite::Load(assets.Write("tall.svg", source));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixelSize(), RasterisedSize(source));
}

TEST(SvgSize, TextThatIsNoSizedSvgSaysWhy) {
    struct Case {
        const char* source;
        const char* reason;
    } cases[] = {
        {"", "the text does not start with an <svg> element"},
        {"<html><svg width='3' height='3'/></html>",
         "the text does not start with an <svg> element"},
        {"<svgx width='3' height='3'/>", "the text does not start with an <svg> element"},
        {"<!-- never closed <svg width='3'/>", "the text before the <svg> element is not closed"},
        {"<svg nonsense", "the <svg> element has an attribute without a value"},
        {"<svg width=3 height=3/>", "the <svg> element's attribute width has no quoted value"},
        {"<svg width='3", "the <svg> element's attribute width has no quoted value"},
        {"<svg width='3' height='4'", "the <svg> element is not closed"},
        {"<svg xmlns='http://www.w3.org/2000/svg'><rect width='5' height='5'/></svg>",
         "the <svg> element gives no size (no width, height or view box)"},
        {"<svg viewBox='0 0 -5 5'/>", "the view box \"0 0 -5 5\" has a negative size"},
        {"<svg width='1e60' height='5'/>", "the <svg> element's size is out of range"},
        {"<svg width='-4' height='5'/>", "the <svg> element's size is out of range"},
    };
    for (const Case& c : cases) {
        SvgSize read = SvgSize::Read(c.source);
        EXPECT_FALSE(read.ok()) << c.source;
        EXPECT_EQ(read.error, c.reason) << c.source;
    }
    // Loading such a file logs the reason beside the file's path, and yields nothing.
    test::TempAssets assets;
    std::string path = assets.Write("unsized.svg", cases[8].source);
    engine::LogCapture log;
    EXPECT_EQ(engine::Sprite::Load(path), nullptr);
    EXPECT_TRUE(log.Contains("Cannot load picture " + path + ": " + cases[8].reason));
}

// How a raster of some columns differs from those columns of the whole raster: the largest
// difference of any byte (colour or alpha), and the share of pixels off by more than one level.
struct Difference {
    int largest = 0;
    double offShare = 0;
};

Difference Compare(const SDL_Surface& whole, const SDL_Surface& part, int first, int columns) {
    Difference d;
    long off = 0;
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < columns; ++x) {
            int pixel = 0;
            for (int c = 0; c < 4; ++c) {
                int a =
                    static_cast<const Uint8*>(whole.pixels)[y * whole.pitch + (first + x) * 4 + c];
                int b = static_cast<const Uint8*>(part.pixels)[y * part.pitch + x * 4 + c];
                pixel = std::max(pixel, std::abs(a - b));
            }
            d.largest = std::max(d.largest, pixel);
            if (pixel > 1) ++off;
        }
    d.offShare = double(off) / (double(part.h) * columns);
    return d;
}

SDL_Surface* RasterisedAt(const std::string& source, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return surface;
}

// The size a picture's raster has at a width, known before it is rasterised (a copy kept on
// disk needs no raster at all).
TEST(SvgSize, TheGameArtsRasterAtAWidthIsTheSizeTheRasteriserGivesIt) {
    int sized = 0;
    for (const auto& file : GameArt()) {
        std::string source = ReadFile(file);
        for (int width : {16, 47, 130}) {
            auto size = SvgSize::RasterAt(source, width);
            if (!size) continue;
            ++sized;
            SDL_Surface* raster = RasterisedAt(source, width);
            ASSERT_TRUE(raster) << file;
            EXPECT_EQ(size->width, raster->w) << file << " at " << width;
            EXPECT_EQ(size->height, raster->h) << file << " at " << width;
            SDL_FreeSurface(raster);
        }
    }
    EXPECT_GT(sized, 100);
}

TEST(SvgSize, ColumnsOfAPictureRasteriseAsThoseColumnsOfTheWholeRaster) {
    const std::string room = std::string(QUILLO_SOURCE_DIR) + "/assets/room/";
    const std::string shapes =
        "<linearGradient id='g'><stop offset='0' stop-color='#204080'/>"
        "<stop offset='1' stop-color='#e0a040' stop-opacity='0.5'/></linearGradient>"
        "<rect x='3' y='2' width='90' height='40' rx='6' fill='url(#g)'/>"
        "<circle cx='61.3' cy='30' r='17.7' fill='#c02020' stroke='#102010' stroke-width='2.5'/>"
        "<path d='M5 45 Q 50 0 95 45' fill='none' stroke='#30a030' stroke-width='1.3'/></svg>";
    // The room's wall and floor come out the same to a level. Elsewhere the rasteriser's
    // rounding of shifted curves and gradients may move an edge's shading a few levels, on a
    // few pixels.
    struct Case {
        std::string source;
        int rasterWidth;
        int largest;
    } cases[] = {
        {ReadFile(room + "wall.svg"), 2048, 1},
        {ReadFile(room + "floor.svg"), 2112, 1},
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'>" + shapes, 1600, 12},
        // A view box that starts elsewhere and is scaled onto a size in other units.
        {"<svg width='50mm' height='25mm' viewBox='-20 10 100 50'>" + shapes, 1333, 12},
        // Stretched: each axis scaled on its own.
        {"<svg width='300' height='50' viewBox='0 0 100 50' preserveAspectRatio='none'>" + shapes,
         1111, 12},
    };
    for (const Case& c : cases) {
        SDL_Surface* whole = RasterisedAt(c.source, c.rasterWidth);
        ASSERT_TRUE(whole) << c.source.substr(0, 80);
        for (auto [first, count] : {std::pair{0, 512},
                                    {c.rasterWidth / 3, c.rasterWidth / 2},
                                    {c.rasterWidth - 300, 300}}) {
            auto part = SvgSize::Columns(c.source, c.rasterWidth, first, count);
            ASSERT_TRUE(part) << c.source.substr(0, 80);
            EXPECT_EQ(part->rasterWidth, whole->w);
            EXPECT_EQ(part->rasterHeight, whole->h);
            SDL_Surface* columns = RasterisedAt(part->source, count);
            ASSERT_TRUE(columns) << part->source.substr(0, 200);
            EXPECT_EQ(columns->h, whole->h);
            EXPECT_GE(columns->w, count);
            EXPECT_LE(columns->w, count + 1);
            Difference d = Compare(*whole, *columns, first, count);
            EXPECT_LE(d.largest, c.largest)
                << c.source.substr(0, 80) << " columns " << first << " + " << count;
            EXPECT_LT(d.offShare, 0.002)
                << c.source.substr(0, 80) << " columns " << first << " + " << count;
            SDL_FreeSurface(columns);
        }
        SDL_FreeSurface(whole);
    }
}

TEST(SvgSize, APictureFittedWithBarsOrSizedByItsDrawingIsNotCutIntoColumns) {
    for (const char* source : {
             "<svg width='300' height='50' viewBox='0 0 100 50'><rect width='9' height='9'/></svg>",
             "<svg width='40' height='3em'><rect width='10' height='70'/></svg>",
             "<svg width='40' height='30' viewBox='0 0 0 30'><rect width='9' height='9'/></svg>",
             "<svg width='40' height='30'",
         }) {
        EXPECT_FALSE(SvgSize::Columns(source, 1000, 0, 100)) << source;
        EXPECT_FALSE(SvgSize::RasterAt(source, 1000)) << source;
    }
}

}  // namespace
