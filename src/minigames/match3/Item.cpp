#include "minigames/match3/Item.h"

#include "engine/GameObject.h"
#include "minigames/match3/Cell.h"

void Item::SetCell(::Cell* cell) {
    Cell = cell;
    if (cell)
        gameObject().SetName("Item_r" + std::to_string(cell->Row) + "_c" +
                             std::to_string(cell->Column));
}

bool Item::IsEqual(const Item* other) const {
    return other && other->type == type;
}

void Item::OnDestroy() {
    // A cell must never point at an item that is gone.
    if (Cell && Cell->Item == this) Cell->Clear();
}
