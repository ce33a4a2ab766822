#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

// Keeps pixel fonts sharp by sampling their glyph textures without smoothing. The game's
// labels use TrueType vector fonts, drawn by the text renderer at the size they are shown,
// so there is no pixel font to fix and the list stays empty; a pixel font added to the game
// is listed here.
class FontFix final : public engine::Component {
public:
    std::vector<std::string> pixelFonts;  // font asset names; set with the scene

protected:
    void Start() override;
};
