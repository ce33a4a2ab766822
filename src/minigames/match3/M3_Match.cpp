/*
 * Keeps lists of cells free of repeats by linear search, which also preserves the order in which
 * the cells were found.
 */
#include "minigames/match3/M3_Match.h"

#include <algorithm>

std::vector<Cell*> M3_Match::Cells() const {
    // cells is public and may hold repeats, so they are filtered into a copy.
    std::vector<Cell*> unique;
    for (Cell* cell : cells)
        if (std::find(unique.begin(), unique.end(), cell) == unique.end()) unique.push_back(cell);
    return unique;
}

void M3_Match::AddCell(Cell* cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

void M3_Match::AddCellRange(const std::vector<Cell*>& range) {
    for (Cell* cell : range)
        AddCell(cell);
}
