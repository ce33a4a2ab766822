#pragma once
#include <string>

class M3_Board;
class M3_Game;
class M3_UIController;
namespace engine {
class Scene;
}

// The match-3 scene's name: the name of its mini-game content asset.
inline const std::string kMatch3SceneName = "Match3MiniGame";

// What the match-3 scene is made of, for the code and the tests that reach into it.
struct Match3SceneObjects {
    M3_Game* game = nullptr;
    M3_Board* board = nullptr;
    M3_UIController* ui = nullptr;
};

// Assembles the match-3 scene: camera, board, game and its interface, as an editor would.
Match3SceneObjects BuildMatch3Scene(engine::Scene& scene);
