/*
 * Links a cell and its item in both directions on placement, and counts a destroyed item as no
 * item.
 */
#include "minigames/match3/Cell.h"

#include "engine/GameObject.h"
#include "minigames/match3/Item.h"

bool Cell::IsEmpty() const {
    return Item == nullptr || Item->gameObject().isDestroyed();
}

void Cell::SetItem(::Item* item) {
    Item = item;
    if (item) item->SetCell(this);
}

bool Cell::IsMatched(const Cell* other) const {
    return other && !IsEmpty() && !other->IsEmpty() && Item->IsEqual(other->Item);
}
