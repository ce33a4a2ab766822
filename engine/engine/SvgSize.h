#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Vector2.h"

namespace engine {

// What an SVG picture's root element says of its natural size, read from its width, height and
// viewBox attributes the way the rasteriser reads them: 96 pixels to the inch, a missing or
// relative (%) width or height taken from the view box, rounded up to whole pixels as the
// rasteriser sizes its picture. Loading a picture needs only its size, so nothing is rasterised
// until the picture is drawn, at the size it is drawn.
struct SvgSize {
    // Reads the root element of an SVG text; `error` says why when it is not an SVG picture
    // with a size.
    static SvgSize Read(std::string_view source);

    bool ok() const { return error.empty(); }

    // A part of a picture's raster as a picture of its own: the raster of the returned text
    // at `count` pixels wide is the columns [first, first + count) of the source's raster at
    // `rasterWidth` pixels wide, to the rasteriser's rounding, as high as that whole raster (it
    // may hold one more column on the right). The whole raster's own size comes with it: the
    // rasteriser rounds it up, so it can be a pixel wider than asked. The same drawing with its
    // view box narrowed, so a picture much wider than the screen is rasterised only where it shows.
    // Nothing when the picture's size cannot be narrowed exactly (a size left to the drawing, a
    // view box fitted into the picture with bars beside it): only the whole raster gives its pixels
    // then.
    struct Part {
        std::string source;
        int rasterWidth = 0, rasterHeight = 0;  // of the whole raster
    };
    static std::optional<Part> Columns(std::string_view source, int rasterWidth, int first,
                                       int count);
    // The size of the whole raster at `rasterWidth` pixels wide, as Columns gives it (and where
    // it gives it), without making the part's text.
    struct RasterSize {
        int width = 0, height = 0;
    };
    static std::optional<RasterSize> RasterAt(std::string_view source, int rasterWidth);

    // Natural size in whole pixels. A side that neither its attribute nor a view box gives is
    // 0: the extent of the drawing decides it, and only rasterising the picture tells it.
    Vector2 pixels;
    std::string error;
};

}  // namespace engine
