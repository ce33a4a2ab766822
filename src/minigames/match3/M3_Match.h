#pragma once
#include <vector>

class Cell;

// A set of board cells in the order they were found: a run, the cells a collapse or a refill
// filled, everything one removal takes.
class M3_Match {
public:
    std::vector<Cell*> cells;

    // The cells without repeats, first occurrence kept, order kept.
    std::vector<Cell*> Cells() const;
    int Count() const { return int(cells.size()); }

    // Appends a cell unless it is already in the list.
    void AddCell(Cell* cell);
    void AddCellRange(const std::vector<Cell*>& range);
    void Clear() { cells.clear(); }
};

// What a collapse or a refill changed, and how far the longest fall is.
class M3_Collapse : public M3_Match {
public:
    int MaxDistance = 0;  // rows
};
