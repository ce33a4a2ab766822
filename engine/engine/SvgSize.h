#pragma once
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

    // Natural size in whole pixels. A side that neither its attribute nor a view box gives is
    // 0: the extent of the drawing decides it, and only rasterising the picture tells it.
    Vector2 pixels;
    std::string error;
};

}  // namespace engine
