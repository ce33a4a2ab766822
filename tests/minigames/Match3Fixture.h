#pragma once
// Match-3 boards of a test's own, drawn as pictures: one string per row, the top row first;
// a letter is an item of that kind ('A' the game's first template, 'B' the second, ...), '.'
// an empty cell.
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "minigames/match3/M3_Game.h"

class Cell;
class Item;
class M3_Board;

namespace match3test {

// Item templates named "A", "B", ...: a collider the size of a cell, no picture.
std::vector<M3_ItemTemplate> LetterTemplates(int count);

// Removes every item on the game's board and lays out the picture (of the board's size) with
// the game's templates, each item on its cell.
void LayOut(M3_Game& game, const std::vector<std::string>& picture);
// The board as a picture: each item's template letter (by its type), '.' for empty cells.
std::vector<std::string> Picture(const M3_Game& game);

// A board of the picture's size with a game that has not started (no frames run): the board
// operations can be called directly.
class PictureBoard {
public:
    explicit PictureBoard(const std::vector<std::string>& picture, int kinds = 4);
    ~PictureBoard();

    Cell* At(int row, int column) const;
    Item* ItemAt(int row, int column) const;
    std::vector<std::string> Picture() const { return match3test::Picture(*game); }

    engine::Scene scene{"Match3Test"};
    M3_Board* board = nullptr;
    M3_Game* game = nullptr;
};

}  // namespace match3test
