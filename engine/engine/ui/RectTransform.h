#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

struct SDL_FRect;

namespace engine::ui {

// Where an interface element sits inside its parent element (or the canvas): anchors and
// pivot as fractions of the parent from its bottom-left corner, sizes and positions in canvas
// units. The object's Transform plays no part in interface rectangles.
class RectTransform final : public Component {
public:
    RectTransform() { MarkAsInterface(); }
    Vector2 anchorMin{0.5f, 0.5f};  // fractions of the parent, bottom-left of the anchor box
    Vector2 anchorMax{0.5f, 0.5f};  // fractions of the parent, top-right of the anchor box
    Vector2 pivot{0.5f, 0.5f};      // fractions of this rectangle that sit at the anchored point
    Vector2 sizeDelta{100, 100};    // canvas units added to the anchor box's size
    Vector2 anchoredPosition;       // canvas units from the anchored point to the pivot

    enum class Axis { Horizontal, Vertical };

    // Anchors on one point with a fixed size; anchors at the parent's corners fill it.
    void SetAnchors(Vector2 min, Vector2 max);
    void Stretch(float margin = 0);
    // Gives the element a width or height in canvas units whatever its anchors (a need bar's
    // mask is made narrower as the need runs down).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Moves the element so that its pivot sits under a screen point (a dragged food follows
    // the finger), and where its pivot is on the screen now.
    void SetScreenPosition(Vector2 screenPoint);
    Vector2 screenPosition() const;

    // The nearest element above this one, or none when the canvas is its parent.
    RectTransform* parentRect() const;
    // This rectangle inside a parent rectangle (canvas units).
    Rect ComputeRect(const Rect& parent) const;
    // Where the element is now, in canvas units and in screen pixels (origin top-left).
    Rect rect() const;
    SDL_FRect screenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

protected:
    void Awake() override;
};

}  // namespace engine::ui
