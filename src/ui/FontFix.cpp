#include "ui/FontFix.h"

#include "engine/Log.h"

void FontFix::Start() {
    // The text renderer draws vector fonts only; a pixel font listed here would be drawn
    // smoothed, so say so rather than pretend it was fixed.
    for (const std::string& font : pixelFonts)
        engine::Log::Warning("FontFix: " + font + " is not a pixel font the game can draw");
}
