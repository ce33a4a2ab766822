#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "minigames/match3/M3_Match.h"

class Cell;

// The match-3 grid: its geometry, its cells and what changes their links (swaps, runs,
// collapse). Row 0 is the bottom row; items fall toward it. The board object is expected at
// the world origin, unrotated and unscaled: items are placed in world space and moved in its
// local space.
class M3_Board final : public engine::Component {
public:
    engine::Vector2 bottomRight{-2.37f, -4.27f};  // world units: centre of cell (0, 0)
    engine::Vector2 cellSize{0.7f, 0.7f};         // world units between cell centres
    int rows = 12;
    int columns = 8;
    int minMatches = 3;  // shortest run that counts

    M3_Board();
    ~M3_Board() override;

    Cell* lastSwappedCell1 = nullptr;
    Cell* lastSwappedCell2 = nullptr;

    // The cell at a row and a column (both 0-based and inside the grid).
    Cell* operator()(int row, int column) const;
    // World position of a cell's centre.
    engine::Vector2 CellPosition(int row, int column) const;

    // Exchanges the items of two cells (the links only, not the positions on screen).
    void Swap(Cell* cell1, Cell* cell2);
    void UndoLastSwap();

    // The whole line of equal items through a cell, or nothing when shorter than minMatches.
    std::vector<Cell*> GetMatchesHorizontally(Cell* cell) const;
    std::vector<Cell*> GetMatchesVertically(Cell* cell) const;
    // Both runs through a cell, each cell once: an L or T of five counts five.
    M3_Match GetMatch(Cell* cell) const;
    M3_Match GetMatches(const std::vector<Cell*>& cells) const;

    // Lets the items of each column fall into the empty cells below them.
    M3_Collapse CollapseColumns(const std::vector<int>& columnIndices);
    // A column's empty cells from the bottom up.
    std::vector<Cell*> GetEmptyCellsOnColumn(int column) const;
    // Empties every cell; the item objects stay.
    void Clear();

protected:
    void Awake() override;

private:
    std::vector<Cell*> RunThrough(Cell* cell, int rowStep, int columnStep) const;
    void CollapseColumn(int column, M3_Collapse& result);

    std::vector<std::unique_ptr<Cell>> m_cells;  // row by row from the bottom
};
