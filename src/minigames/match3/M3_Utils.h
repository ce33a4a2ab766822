#pragma once
#include "engine/Vector2.h"

class Item;
namespace engine {
class Transform;
}

// Helpers of the match-3 board.
class M3_Utils {
public:
    // Whether two items sit side by side or one above the other. Two items of one cell count
    // as neighbours too; the caller rules that case out.
    static bool AreVerticalOrHorizontalNeighbors(const Item& item1, const Item& item2);
    // Moves an object to a position in its parent's space over `duration` seconds of game
    // time, giving it a tweener the first time.
    static void TweenPosition(engine::Transform& transform, float duration, engine::Vector2 target);
};
