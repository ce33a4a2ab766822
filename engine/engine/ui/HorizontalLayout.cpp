#include "engine/ui/HorizontalLayout.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
// The row's shown children, into a list kept between calls: the rows of an open view are laid
// out in every frame, and a frame runs on the one main thread and lays out one row at a time.
const std::vector<RectTransform*>& RowChildren(const GameObject& owner) {
    static std::vector<RectTransform*> row;
    row.clear();
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        GameObject* child = owner.GetChild(i);
        if (!child->activeSelf() || child->isDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) row.push_back(rt);
    }
    return row;
}

// A child's width as laid out now, also when it was stretched by its anchors.
float WidthIn(const RectTransform& child, const Rect& own) {
    return child.ComputeRect(own).width;
}
}  // namespace

float HorizontalLayout::PreferredWidth() const {
    const std::vector<RectTransform*>& row = RowChildren(gameObject());
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    Rect ownRect = own ? own->rect() : Rect{};
    float width = padding.left + padding.right;
    for (std::size_t i = 0; i < row.size(); ++i)
        width += WidthIn(*row[i], ownRect) + (i ? spacing : 0);
    return width;
}

void HorizontalLayout::Apply() {
    if (auto* own = gameObject().GetComponent<RectTransform>()) Apply(own->rect());
}

// Children are anchored at the row's top-left corner, so their place no longer depends on
// their own anchors; their pivots are kept.
void HorizontalLayout::Apply(const Rect& own) {
    const std::vector<RectTransform*>& row = RowChildren(gameObject());
    float innerWidth = own.width - padding.left - padding.right;
    float innerHeight = own.height - padding.top - padding.bottom;
    static std::vector<float> widths;  // kept between calls, as the children's list
    widths.clear();
    float total = 0;
    for (RectTransform* child : row) {
        widths.push_back(WidthIn(*child, own));
        total += widths.back();
    }
    if (!row.empty()) total += spacing * float(row.size() - 1);
    float x = padding.left + (innerWidth - total) * AlignShare(rowAlign);
    for (std::size_t i = 0; i < row.size(); ++i) {
        RectTransform& child = *row[i];
        float w = widths[i];
        float h = childControlHeight ? innerHeight : child.ComputeRect(own).height;
        float top = padding.top + (innerHeight - h) * AlignShare(childAlign);
        child.SetAnchors({0, 1}, {0, 1});
        child.sizeDelta = {w, h};
        child.anchoredPosition = {x + child.pivot.x * w, -top - (1 - child.pivot.y) * h};
        x += w + spacing;
    }
}

}  // namespace engine::ui
