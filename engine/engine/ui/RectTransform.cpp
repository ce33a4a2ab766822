/*
 * Computes interface rectangles on demand: rect() asks the nearest ancestor element for its
 * rectangle, and the canvas ends the recursion. Nothing is cached, so a changed anchor, size or
 * position shows at the next query, and each query walks the whole chain of parents.
 */
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::Awake() {
    Canvas::Of(scene());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch(float margin) {
    SetAnchors({0, 0}, {1, 1});
    // Anchors at the corners make the box the whole parent, so a margin of 10 in a parent 300 wide
    // leaves 280, centred by the pivot.
    sizeDelta = {-2 * margin, -2 * margin};
    anchoredPosition = {};
    pivot = {0.5f, 0.5f};
}

// Solves the size formula of ComputeRect for sizeDelta: with anchors 0 and 1 in a parent 200 wide,
// a size of 50 stores -150.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = parentRect();
    Rect p = parent ? parent->rect() : Canvas::Of(scene()).rect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * p.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * p.height;
}

// The anchored point depends only on the parent, so the new position is the pivot's move.
void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    Canvas& canvas = Canvas::Of(scene());
    anchoredPosition +=
        canvas.ScreenToCanvas(screenPoint) - canvas.ScreenToCanvas(screenPosition());
}

Vector2 RectTransform::screenPosition() const {
    Rect r = rect();
    return Canvas::Of(scene()).CanvasToScreen({r.x + pivot.x * r.width, r.y + pivot.y * r.height});
}

RectTransform* RectTransform::parentRect() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
    Vector2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 boxMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size = boxMax - boxMin + sizeDelta;
    // The pivot fraction is used twice, in the anchor box and in the element. With a parent 200
    // wide, both anchors 0.5, pivot 0 and width 100, the element spans 100 to 200.
    Vector2 anchored{boxMin.x + pivot.x * (boxMax.x - boxMin.x),
                     boxMin.y + pivot.y * (boxMax.y - boxMin.y)};
    Vector2 pivotAt = anchored + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    RectTransform* parent = parentRect();
    return ComputeRect(parent ? parent->rect() : Canvas::Of(scene()).rect());
}

SDL_FRect RectTransform::screenRect() const {
    return Canvas::Of(scene()).ToScreen(rect());
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    SDL_FRect r = screenRect();
    // The right and bottom edges are outside, so a point on the edge between two neighbours
    // belongs to one of them.
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

}  // namespace engine::ui
