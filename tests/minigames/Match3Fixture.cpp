/*
 * Turns rows of letters into match-3 boards and reads boards back into the same form, so tests can
 * compare layouts as text. LayOut and Picture share one mapping: board row 0 is the bottom row,
 * and a letter is an index into the game's itemTemplates, so the templates must be set before
 * either is called. PictureBoard creates the board and the game, fills in size and templates,
 * initialises the spawn points and only then lays out the picture.
 */
#include "minigames/Match3Fixture.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Board.h"

namespace match3test {

std::vector<M3_ItemTemplate> LetterTemplates(int count) {
    std::vector<M3_ItemTemplate> templates;
    for (int i = 0; i < count; ++i)
        templates.push_back({std::string(1, char('A' + i)), [](engine::GameObject& root) {
                                 root.AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
                             }});
    return templates;
}

void LayOut(M3_Game& game, const std::vector<std::string>& picture) {
    M3_Board& board = *game.board;
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column) {
            Cell* cell = board(row, column);
            if (cell->Item) game.scene().Destroy(&cell->Item->gameObject());
            cell->Clear();
            // Flips the row order: on a 12-row board, row 0 reads picture[11]. A picture smaller
            // than the board, or a letter without a template, throws from at().
            const char kind = picture.at(std::size_t(board.rows - 1 - row)).at(std::size_t(column));
            if (kind != '.')
                game.CreateItem(row, column, game.itemTemplates.at(std::size_t(kind - 'A')));
        }
}

std::vector<std::string> Picture(const M3_Game& game) {
    const M3_Board& board = *game.board;
    std::vector<std::string> picture;
    for (int row = board.rows - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < board.columns; ++column) {
            const Cell* cell = board(row, column);
            if (cell->IsEmpty()) {
                line += '.';
                continue;
            }
            // Stays '?' when no template has the item's type, so a mismatch shows up in the
            // compared picture.
            char letter = '?';
            for (std::size_t i = 0; i < game.itemTemplates.size(); ++i)
                if (game.itemTemplates[i].type == cell->Item->type) letter = char('A' + i);
            line += letter;
        }
        picture.push_back(line);
    }
    return picture;
}

PictureBoard::PictureBoard(const std::vector<std::string>& picture, int kinds) {
    {
        // The inner braces end this scope before InitSpawnPoints and LayOut run, once rows,
        // columns and templates are set.
        engine::BuildScope build(scene);
        engine::GameObject* object = scene.CreateGameObject("Board");
        board = object->AddComponent<M3_Board>();
        board->rows = int(picture.size());
        board->columns = int(picture.front().size());
        game = scene.CreateGameObject("M3_Game")->AddComponent<M3_Game>();
        game->board = board;
        game->itemTemplates = LetterTemplates(kinds);
    }
    game->InitSpawnPoints();
    LayOut(*game, picture);
}

PictureBoard::~PictureBoard() = default;

Cell* PictureBoard::At(int row, int column) const {
    return (*board)(row, column);
}

Item* PictureBoard::ItemAt(int row, int column) const {
    return At(row, column)->Item;
}

}  // namespace match3test
