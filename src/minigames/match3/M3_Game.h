#pragma once
// M3_Game runs the match-3 mini game: it reads the pointer, swaps two neighbouring items,
// removes runs and the cascades they set off, keeps the score and a clock whose limit shrinks
// as the score grows, writes the running score into the settings store under the mini-game
// key (the play machine pays it out in the room), and ends the game when the clock runs out.
// It also owns the board operations that make, remove and move item objects, since it holds
// the item and effect templates and the timings.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Vector2.h"
#include "minigames/match3/M3_Match.h"

class Cell;
class Item;
class M3_Board;
namespace engine {
class AudioSource;
}
namespace YieldoraTool {
class Yieldora;
}

// One kind of item: its kind name and the template that builds its looks and its collider.
struct M3_ItemTemplate {
    std::string type;
    engine::Template make;
};

class M3_Game final : public engine::Component {
public:
    enum class State : int {
        Default = 0,   // waiting for the player
        Swiping = 1,   // an item is picked
        Updating = 2,  // a swap and its removals are running
        End = 3,       // the game is over
    };

    static inline engine::Event<M3_Game*> OnGameEnd;
    static inline engine::Event<int> OnScoreUpdate;
    // Seconds left and the clock's current limit.
    static inline engine::Event<float, float> OnTimerUpdate;
    // Points of one cascade step and the middle of the items it removed (world units).
    static inline engine::Event<int, engine::Vector2> OnMatchRemoved;

    // Set with the scene.
    M3_Board* board = nullptr;
    std::vector<M3_ItemTemplate> itemTemplates;  // at least two kinds
    std::vector<engine::Template> effectTemplates;
    float swapDuration = 0.2f;                   // s of the swap movement and of the swap back
    float moveDuration = 0.08f;                  // s per row of falling
    float effectDuration = 0.6f;                 // s a removal effect lives
    int matchScore = 1;                          // points per scoring unit
    YieldoraTool::Yieldora* yieldora = nullptr;  // the scene's adverts: a free one on leaving

    // Run time.
    std::vector<engine::Vector2> spawnPoints;  // world units, one above each column
    State state = State::Default;
    Item* hitItem = nullptr;  // the item picked first
    int score = 0;
    float time = 0;  // s left on the clock
    bool isSound = false;

    // The clock's limit: 99999 s before the first points, then shorter the higher the score.
    float maxTime() const;
    int secondsCoefitient() const { return 1; }

    void Restart();
    // Adds (or with a negative value takes) seconds; the game ends when the clock is out
    // while nothing is being resolved.
    void AddTime(float seconds);
    void AddScore(int points);
    // Stores the running score under the mini-game key and announces it.
    void UpdateScore();
    void UpdateTimer();
    void GameEnd(M3_Game* game);
    // Leaves for the room (the end button and the back key): advert when due, score, scene.
    void CloseGameGoToMainScene();
    // Draws the first object over the second while they pass each other.
    void FixSortingLayer(engine::GameObject& first, engine::GameObject& second);
    // The swap of the picked item with `second` and everything it removes; runs across frames.
    engine::Routine FindMatchesAndCollapse(Item* second);

    // Board operations.
    // The first fill: never a vertical run, a horizontal one only rarely.
    void GenerateItems();
    const M3_ItemTemplate& GetRandomItemTemplate() const;
    Item* CreateItem(int row, int column, const M3_ItemTemplate& itemTemplate);
    void InitSpawnPoints();
    // New items for the empty cells of the columns, all starting above their column.
    M3_Collapse GenerateNewItems(const std::vector<int>& columns);
    // Removes an item from the board with a short effect where it was.
    void DestroyItem(Item* item);
    const engine::Template& GetRandomEffect() const;
    // Moves each cell's item to its cell over `distance` rows' worth of falling time.
    void MoveAndAnimate(const std::vector<Cell*>& cells, int distance);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void GameStateUpdate();
    Item* ItemUnderPointer() const;
    // An item of a kind at a world position, linked with its cell.
    Item* MakeItem(const M3_ItemTemplate& itemTemplate, engine::Vector2 at, Cell* cell);
    bool RedrawNeeded(const M3_ItemTemplate& drawn, Cell* first, Cell* second) const;
    void MoveEachToTheOther(Item& first, Item& second);
    M3_Match MatchesAround(const std::vector<Cell*>& first, const std::vector<Cell*>& second) const;
    std::vector<int> RemoveMatch(const M3_Match& total);
    void PlayRemovalSound();
    void AddPopOf(const Item& item, engine::GameObject& effect);
    engine::Routine DestroyAfter(engine::GameObject* object, float seconds);

    engine::AudioSource* m_removalSound = nullptr;  // the clip on this object
    bool m_leaving = false;
};
