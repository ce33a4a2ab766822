/*
 * Gathers the shown, non-empty labels and the shown images that have a sprite, then tests each
 * label alone, against every later label and against every picture. The tests work on the letters'
 * own rectangle, worked out from the text layout and its alignment, not on the label's box, so two
 * boxes may overlap as long as their letters don't. One label can give several lines, and an empty
 * result means no fault was found.
 */
#include "support/LabelFaults.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace test {
namespace {

namespace ui = engine::ui;

// Where a shown label's letters are on the screen, in pixels.
SDL_FRect Ink(ui::Text& text) {
    const ui::TextLayout& layout = text.layout();
    const SDL_FRect r = text.rectTransform()->screenRect();
    const float w = float(layout.width()), h = float(layout.height());
    // The share of the spare room goes before the letters: with a share of 0.5, a layout 41 wide
    // in a box 100 wide starts floor(29.5) = 29 pixels in. A layout wider than its box makes the
    // spare room negative, so the letters start left of the box.
    return {r.x + std::floor((r.w - w) * ui::AlignShare(text.horizontalAlign)),
            r.y + std::floor((r.h - h) * ui::AlignShare(text.verticalAlign)), w, h};
}

bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    // Negative when the two lie apart; spans 0 to 10 and 9 to 20 share 1 pixel, which still
    // doesn't count.
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;  // a shared edge is no overlap
}

bool Shows(const ui::Graphic& graphic) {
    return graphic.isActiveAndEnabled() && graphic.color.a > 0;
}

bool Holds(const engine::GameObject& holder, const engine::GameObject& object) {
    // The walk starts at the object itself, so a picture on the label's own object also counts as
    // holding it.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &holder) return true;
    return false;
}

std::string Describe(ui::Text& text) {
    std::ostringstream out;
    const SDL_FRect r = Ink(text);
    out << '"' << text.text << "\" (" << text.gameObject().name() << " at " << r.x << ", " << r.y
        << ", " << r.w << " x " << r.h << ", " << text.usedPixelSize() << " px)";
    return out.str();
}

}  // namespace

std::vector<std::string> LabelFaults(engine::GameObject& root) {
    std::vector<std::string> faults;
    const engine::Vector2 screen = ui::Canvas::Of(root.scene()).screenSize();
    std::vector<ui::Text*> labels;
    for (ui::Text* text : root.GetComponentsInChildren<ui::Text>())
        if (Shows(*text) && !text->text.empty()) labels.push_back(text);
    std::vector<ui::Image*> pictures;
    for (ui::Image* image : root.GetComponentsInChildren<ui::Image>())
        if (Shows(*image) && image->sprite) pictures.push_back(image);
    for (ui::Text* text : labels) {
        const SDL_FRect r = text->rectTransform()->screenRect();
        if (text->usedPixelSize() < kReadablePixels)
            faults.push_back(Describe(*text) + " is too small to read");
        if (!text->layout().FitsIn(r.w, r.h)) faults.push_back(Describe(*text) + " is cut off");
        const SDL_FRect ink = Ink(*text);
        if (ink.x < 0 || ink.y < 0 || ink.x + ink.w > screen.x || ink.y + ink.h > screen.y)
            faults.push_back(Describe(*text) + " runs off the screen");
    }
    // Starting at i + 1 takes each pair once and never compares a label with itself.
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Overlap(Ink(*labels[i]), Ink(*labels[j])))
                faults.push_back(Describe(*labels[i]) + " overlaps " + Describe(*labels[j]));
    // A picture on the label's object or above it in the tree is its background, so letters over
    // it are no fault.
    for (ui::Text* text : labels)
        for (ui::Image* picture : pictures)
            if (!Holds(picture->gameObject(), text->gameObject()) &&
                Overlap(Ink(*text), picture->rectTransform()->screenRect()))
                faults.push_back(Describe(*text) + " lies over the picture " +
                                 picture->gameObject().name());
    return faults;
}

}  // namespace test
