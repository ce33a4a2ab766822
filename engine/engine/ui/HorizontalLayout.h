#pragma once
#include "engine/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// Lays the active child elements out in a row, left to right in sibling order, each keeping
// its own width: the food entries of the fridge, the sections of a shop. The canvas lays
// rows out every frame before hit tests and drawing.
class HorizontalLayout final : public Component {
public:
    HorizontalLayout() { MarkAsInterface(); }
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
    };

    Padding padding;
    float spacing = 0;                                 // canvas units between two children
    HorizontalAlign rowAlign = HorizontalAlign::Left;  // where the row sits when narrower
    VerticalAlign childAlign = VerticalAlign::Top;     // where each child sits in the height
    bool childControlHeight = false;  // stretch every child to the height inside the padding

    // Places the children now, inside this element's rectangle (canvas units).
    void Apply();
    void Apply(const Rect& own);
    // Width of the row with its padding, in canvas units.
    float PreferredWidth() const;
};

}  // namespace engine::ui
