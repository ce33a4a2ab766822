#pragma once

class Item;

// One place of the match-3 grid: its row (0 is the bottom) and column, fixed when the board
// is made, and the item it holds, if any.
class Cell {
public:
    Cell(int row, int column) : Row(row), Column(column) {}

    const int Row;
    const int Column;
    ::Item* Item = nullptr;

    // No item, or its object is already on its way out (destroyed this frame).
    bool IsEmpty() const;
    // Puts the item here and tells the item where it is.
    void SetItem(::Item* item);
    // Both cells hold items of the same kind.
    bool IsMatched(const Cell* other) const;
    // Forgets the item; the item itself is left as it is.
    void Clear() { Item = nullptr; }
};
