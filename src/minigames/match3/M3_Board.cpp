/*
 * Holds the grid as one row-by-row list of cells and answers which cells form runs. Swaps and
 * collapses change only the links between cells and items; the moves on screen are left to the
 * caller, who learns from M3_Collapse which cells received items and how far the longest fall is.
 */
#include "minigames/match3/M3_Board.h"

#include <algorithm>
#include <cassert>

#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"

M3_Board::M3_Board() = default;
M3_Board::~M3_Board() = default;

void M3_Board::Awake() {
    // The list is sized from rows and columns here, so changing either later would break the
    // indexing.
    m_cells.clear();
    m_cells.reserve(std::size_t(rows * columns));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            m_cells.push_back(std::make_unique<Cell>(row, column));
}

Cell* M3_Board::operator()(int row, int column) const {
    assert(row >= 0 && row < rows && column >= 0 && column < columns && "cell outside the board");
    // With 8 columns, row 2 and column 3 give index 2 * 8 + 3 = 19.
    return m_cells[std::size_t(row * columns + column)].get();
}

engine::Vector2 M3_Board::CellPosition(int row, int column) const {
    return bottomRight + engine::Vector2{cellSize.x * float(column), cellSize.y * float(row)};
}

void M3_Board::Swap(Cell* cell1, Cell* cell2) {
    lastSwappedCell1 = cell1;
    lastSwappedCell2 = cell2;
    Item* item1 = cell1->Item;
    cell1->SetItem(cell2->Item);
    cell2->SetItem(item1);
}

void M3_Board::UndoLastSwap() {
    // Swapping the same two cells again restores them; a second undo would repeat the swap. Swap
    // must have run before, as both pointers start null.
    Swap(lastSwappedCell1, lastSwappedCell2);
}

std::vector<Cell*> M3_Board::RunThrough(Cell* cell, int rowStep, int columnStep) const {
    std::vector<Cell*> run{cell};
    // Backwards first, then forwards, each walk stopping at the first cell that differs.
    for (int direction : {-1, 1}) {
        int row = cell->Row + direction * rowStep;
        int column = cell->Column + direction * columnStep;
        for (; row >= 0 && row < rows && column >= 0 && column < columns;
             row += direction * rowStep, column += direction * columnStep) {
            Cell* next = (*this)(row, column);
            if (!next->IsMatched(cell)) break;
            run.push_back(next);
        }
    }
    // The start cell counts too, so two equal neighbours reach a minMatches of 3. An empty start
    // cell matches nothing and leaves a run of one.
    if (int(run.size()) < minMatches) return {};
    return run;
}

std::vector<Cell*> M3_Board::GetMatchesHorizontally(Cell* cell) const {
    return RunThrough(cell, 0, 1);
}

std::vector<Cell*> M3_Board::GetMatchesVertically(Cell* cell) const {
    return RunThrough(cell, 1, 0);
}

M3_Match M3_Board::GetMatch(Cell* cell) const {
    M3_Match match;
    match.AddCellRange(GetMatchesHorizontally(cell));
    match.AddCellRange(GetMatchesVertically(cell));
    return match;
}

M3_Match M3_Board::GetMatches(const std::vector<Cell*>& cells) const {
    M3_Match matches;
    for (Cell* cell : cells)
        matches.AddCellRange(GetMatch(cell).cells);
    return matches;
}

M3_Collapse M3_Board::CollapseColumns(const std::vector<int>& columnIndices) {
    M3_Collapse result;
    for (int column : columnIndices)
        CollapseColumn(column, result);
    return result;
}

void M3_Board::CollapseColumn(int column, M3_Collapse& result) {
    for (int i = 0; i < rows - 1; ++i) {
        Cell* cell = (*this)(i, column);
        if (!cell->IsEmpty()) continue;
        // The nearest item above drops in, which keeps the order of the column. With rows 0 and 1
        // empty, the item of row 2 lands in row 0 and that of row 3 in row 1, a MaxDistance of 2.
        for (int b = i + 1; b < rows; ++b) {
            Cell* above = (*this)(b, column);
            if (above->IsEmpty()) continue;
            cell->SetItem(above->Item);
            above->Clear();
            result.MaxDistance = std::max(result.MaxDistance, b - i);
            result.AddCell(cell);
            break;
        }
    }
}

std::vector<Cell*> M3_Board::GetEmptyCellsOnColumn(int column) const {
    std::vector<Cell*> empty;
    for (int row = 0; row < rows; ++row)
        if (Cell* cell = (*this)(row, column); cell->IsEmpty()) empty.push_back(cell);
    return empty;
}

void M3_Board::Clear() {
    for (auto& cell : m_cells)
        cell->Clear();
}
