/*
 * Judges whether two items are adjacent by the cells they are linked to, and starts position
 * tweens on objects.
 */
#include "minigames/match3/M3_Utils.h"

#include <cstdlib>

#include "engine/GameObject.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Tweener.h"

bool M3_Utils::AreVerticalOrHorizontalNeighbors(const Item& item1, const Item& item2) {
    // Both items must be linked to a cell here.
    const Cell& a = *item1.Cell;
    const Cell& b = *item2.Cell;
    // Rejects diagonals, so at most one axis differs below.
    if (a.Row != b.Row && a.Column != b.Column) return false;
    if (std::abs(a.Column - b.Column) > 1) return false;
    return std::abs(a.Row - b.Row) < 2;
}

void M3_Utils::TweenPosition(engine::Transform& transform, float duration, engine::Vector2 target) {
    engine::GameObject& object = transform.gameObject();
    auto* tweener = object.GetComponent<M3_Tweener>();
    // One tweener is reused, so a new movement replaces the running one instead of competing with
    // it.
    if (!tweener) tweener = object.AddComponent<M3_Tweener>();
    tweener->TweenTo(duration, target);
}
