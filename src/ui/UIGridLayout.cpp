/*
 * Recomputes each child's place every frame, so the grid closes up when entries are hidden or
 * removed.
 */
#include "ui/UIGridLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void UIGridLayout::LateUpdate() {
    const engine::ui::RectTransform* own = GetComponent<engine::ui::RectTransform>();
    if (!own) return;
    // At least one column, since the index is divided by this below.
    const int perRow = std::max(1, columns);
    // The grid is centred in the width of the element.
    const float rowWidth = perRow * cellSize.x + (perRow - 1) * spacing.x;
    // With the defaults a row is 3 * 150 + 2 * 10 = 470 wide; in a 540 element `left` is 35 and
    // the first centre lies at (110, -90).
    const float left = (own->rect().width - rowWidth) / 2;
    int index = 0;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* child = gameObject().GetChild(i);
        auto* rect = child->GetComponent<engine::ui::RectTransform>();
        // Skipped children do not advance `index`, so they leave no gap.
        if (!rect || !child->activeSelf() || child->isDestroyed()) continue;
        rect->SetAnchors({0, 1}, {0, 1});
        rect->pivot = {0.5f, 0.5f};
        const int column = index % perRow, row = index / perRow;
        rect->anchoredPosition = {left + column * (cellSize.x + spacing.x) + cellSize.x / 2,
                                  -(row * (cellSize.y + spacing.y) + cellSize.y / 2)};
        ++index;
    }
}
