/*
 * Runs a match-3 round: the clock, the picking of items, the swap with its cascade, and the score.
 * Each frame Update counts the clock down and then handles the pointer. The state goes from
 * Default to Swiping when an item is picked and to Updating when a neighbour is reached; a
 * coroutine then swaps, removes, collapses and refills until no match is left, and returns to
 * Default. Pointer input is ignored during Updating, so one cascade runs at a time. The board's
 * links change at once, while tweens bring the items to their places afterwards.
 */
#include "minigames/match3/M3_Game.h"

#include <algorithm>
#include <cassert>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/GameConfigRepo.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "minigames/match3/Cell.h"
#include "minigames/match3/Item.h"
#include "minigames/match3/M3_Board.h"
#include "minigames/match3/M3_Pop.h"
#include "minigames/match3/M3_Utils.h"
#include "monetisation/AdsManager.h"
#include "monetisation/Yieldora.h"
#include "persistence/Save.h"

using engine::Input;

// ---- Game flow ----------------------------------------------------------------------------

void M3_Game::Awake() {
    m_removalSound = GetComponent<engine::AudioSource>();
}

void M3_Game::Start() {
    // Read once, so a change of the sound setting takes effect the next time the game starts.
    isSound = Save::Prefs()->GetBool(ConstPlayerPrefsKeys::SoundOn);
    Restart();
}

void M3_Game::Update() {
    AddTime(-engine::Time::deltaTime);
    GameStateUpdate();
    if (Input::GetBackKeyDown()) CloseGameGoToMainScene();
}

// The clock's limit shrinks as the score grows. It is MATCH3_MaxTimeSeconds times 50 / score below
// 50 points and times 30 / score from there on: twice the base at 25 points, 0.6 of it at 50 and
// 0.3 at 100. Without points the limit is practically endless and also avoids dividing by 0.
float M3_Game::maxTime() const {
    if (score <= 0) return 99999.0f;
    const float k = score >= 50 ? 30.0f : 50.0f;
    return GameConfigRepo::MATCH3_MaxTimeSeconds * k / float(score);
}

void M3_Game::Restart() {
    score = 0;
    // The score must be reset first, because maxTime depends on it.
    time = maxTime();
    GenerateItems();
    UpdateScore();
}

void M3_Game::AddTime(float seconds) {
    const float t = time + seconds;
    // The limit is taken anew on each call, so the clock also drops when a higher score has
    // lowered the limit, even if seconds were added.
    time = std::clamp(t, 0.0f, maxTime());
    if (t > 0)
        UpdateTimer();
    else if (state == State::Default)
        GameEnd(this);
    // Otherwise the game ends on the first frame the clock is out and nothing is running.
}

void M3_Game::AddScore(int points) {
    score += points;
    UpdateScore();
}

void M3_Game::UpdateScore() {
    // Saved with every change, so the stored score is current however the scene is left.
    Save::Prefs()->SetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave, score);
    OnScoreUpdate.Invoke(score);
}

void M3_Game::UpdateTimer() {
    OnTimerUpdate.Invoke(time, maxTime());
}

void M3_Game::GameEnd(M3_Game* game) {
    state = State::End;
    OnGameEnd.Invoke(game);
}

void M3_Game::CloseGameGoToMainScene() {
    if (m_leaving) return;  // the button and the back key in one frame leave once
    m_leaving = true;
    if (yieldora && yieldora->Ads && yieldora->Ads->IsFreeAdsAvailable())
        yieldora->Ads->ShowFreeAds();
    UpdateScore();
    engine::SceneManager::LoadScene(GameConfigRepo::BASE_SCENE_NAME);
}

// ---- Input --------------------------------------------------------------------------------

// Pick an item, then reach a neighbour (by dragging onto it or by a second press) to swap;
// reaching any other item drops the pick. Releasing the pointer keeps the pick.
void M3_Game::GameStateUpdate() {
    if (state == State::Default) {
        // Only the frame of the press picks an item; a pointer already held down and dragged onto
        // an item does not.
        if (!Input::GetMouseButtonDown(0)) return;
        if (Item* item = ItemUnderPointer()) {
            hitItem = item;
            state = State::Swiping;
        }
    } else if (state == State::Swiping) {
        // Asks whether the button is held, not whether it was just pressed, so that a drag and a
        // second press both arrive here.
        if (!Input::GetMouseButton(0)) return;
        Item* item = ItemUnderPointer();
        // Over a gap or still over the picked item nothing is decided, and the pick stays.
        if (!item || item == hitItem) return;
        if (!M3_Utils::AreVerticalOrHorizontalNeighbors(*hitItem, *item)) {
            // hitItem keeps its old value, which does no harm: it is read only in later states,
            // and the next pick sets it first.
            state = State::Default;
            return;
        }
        // Set before the coroutine starts, so that the next frame cannot begin a second swap with
        // the same item.
        state = State::Updating;
        FixSortingLayer(hitItem->gameObject(), item->gameObject());
        StartCoroutine(FindMatchesAndCollapse(item));
    }
}

Item* M3_Game::ItemUnderPointer() const {
    engine::Camera* camera = engine::Camera::ForScene(scene());
    auto* world = scene().FindSystem<engine::PhysicsWorld>();
    if (!camera || !world) return nullptr;
    // The collider may sit on a child of the item's object, hence the search upwards for the Item.
    engine::Collider2D* hit =
        world->OverlapPoint(camera->ScreenToWorldPoint(Input::mousePosition()));
    if (!hit) return nullptr;
    Item* item = hit->gameObject().GetComponentInParent<Item>();
    // Only items lying on the board can be picked.
    return item && item->Cell && !item->gameObject().isDestroyed() ? item : nullptr;
}

void M3_Game::FixSortingLayer(engine::GameObject& first, engine::GameObject& second) {
    auto* a = first.GetComponentInChildren<engine::SpriteRenderer>(true);
    auto* b = second.GetComponentInChildren<engine::SpriteRenderer>(true);
    // Nothing changes if the first item is already drawn above the second. Otherwise, as with
    // equal orders of 0 and 0, they become 1 and 0, and the dragged item passes over the other.
    if (!a || !b || b->sortingOrder < a->sortingOrder) return;
    a->sortingOrder = 1;
    b->sortingOrder = 0;
}

// ---- The swap and its cascade ---------------------------------------------------------------

engine::Routine M3_Game::FindMatchesAndCollapse(Item* second) {
    // After Swap each item's Cell is its new one, so the matches below are looked up where the
    // items have landed.
    Item* first = hitItem;
    board->Swap(first->Cell, second->Cell);
    MoveEachToTheOther(*first, *second);
    co_await engine::WaitForSeconds(swapDuration);

    M3_Match total =
        MatchesAround(board->GetMatch(first->Cell).cells, board->GetMatch(second->Cell).cells);
    if (total.Count() < board->minMatches) {
        // No run was made: the items slide back first and the links follow after the wait. The
        // state stays Updating throughout, so nothing can be picked while links and pictures
        // disagree.
        MoveEachToTheOther(*first, *second);
        co_await engine::WaitForSeconds(swapDuration);
        board->UndoLastSwap();
        state = State::Default;
        co_return;
    }
    while (total.Count() >= board->minMatches) {
        // The order matters: removal leaves gaps, the collapse moves the remaining items down, and
        // only then are the cells still empty, now at the top, filled with new items. The two
        // swapped items may be destroyed here and must not be used from this point on.
        const std::vector<int> columns = RemoveMatch(total);
        const M3_Collapse collapse = board->CollapseColumns(columns);
        const M3_Collapse fresh = GenerateNewItems(columns);
        // Fallen and new items share the longest distance, so they all arrive together;
        // moveDuration is the time per row, and a distance of 3 waits three times as long.
        const int distance = std::max(collapse.MaxDistance, fresh.MaxDistance);
        MoveAndAnimate(fresh.cells, distance);
        MoveAndAnimate(collapse.cells, distance);
        co_await engine::WaitForSeconds(moveDuration * float(distance));
        // Checking the cells that received an item is enough, since a new run must contain at
        // least one of them.
        total = MatchesAround(board->GetMatches(collapse.cells).cells,
                              board->GetMatches(fresh.cells).cells);
    }
    state = State::Default;
}

void M3_Game::MoveEachToTheOther(Item& first, Item& second) {
    // Kept in a variable so that the second tween gets the position the first item had before any
    // movement.
    const engine::Vector2 firstAt = first.transform().localPosition;
    M3_Utils::TweenPosition(first.transform(), swapDuration, second.transform().localPosition);
    M3_Utils::TweenPosition(second.transform(), swapDuration, firstAt);
}

M3_Match M3_Game::MatchesAround(const std::vector<Cell*>& first,
                                const std::vector<Cell*>& second) const {
    M3_Match total;
    total.AddCellRange(first);
    total.AddCellRange(second);
    return total;
}

// Scores one cascade step, adds its time, removes its items; returns the columns it touched,
// in the order of first appearance.
std::vector<int> M3_Game::RemoveMatch(const M3_Match& total) {
    // Every cell beyond the shortest run adds a unit: with minMatches at 3, three cells give 1 and
    // five give 3. A unit is worth matchScore points and one second.
    const int units = total.Count() - board->minMatches + 1;
    score += matchScore * units;
    UpdateScore();
    // Comes after the score is raised, so the added seconds are held to the new, lower limit.
    AddTime(float(units));
    if (isSound) PlayRemovalSound();
    engine::Vector2 centre;
    // The centre is the mean position of the matched items and has to be computed before
    // DestroyItem empties their cells.
    for (Cell* cell : total.Cells())
        centre += cell->Item->transform().position() / float(total.Count());
    OnMatchRemoved.Invoke(matchScore * units, centre);
    std::vector<int> columns;
    for (Cell* cell : total.Cells()) {
        if (std::find(columns.begin(), columns.end(), cell->Column) == columns.end())
            columns.push_back(cell->Column);
        DestroyItem(cell->Item);
    }
    return columns;
}

void M3_Game::PlayRemovalSound() {
    if (m_removalSound) m_removalSound->Play();
}

// ---- Board operations -----------------------------------------------------------------------

void M3_Game::GenerateItems() {
    for (int row = 0; row < board->rows; ++row)
        for (int column = 0; column < board->columns; ++column)
            if (Cell* cell = (*board)(row, column); cell->Item)
                scene().Destroy(&cell->Item->gameObject());
    // Frees the cells for the new items. Should an old item's OnDestroy run later, it clears a
    // cell only if that cell still points at it, so the new item stays.
    board->Clear();
    spawnPoints.assign(std::size_t(board->columns), {});
    // Filling goes from left to right and from the bottom up, so the two cells to the left and the
    // two below are already set when compared. The templates need at least two different types, as
    // a redraw loop ends only with another type.
    for (int row = 0; row < board->rows; ++row)
        for (int column = 0; column < board->columns; ++column) {
            const M3_ItemTemplate* drawn = &GetRandomItemTemplate();
            if (column >= 2)
                while (RedrawNeeded(*drawn, (*board)(row, column - 1), (*board)(row, column - 2)))
                    drawn = &GetRandomItemTemplate();
            // This check does not look left again: a horizontal run of three can, rarely, stay.
            if (row >= 2)
                while (RedrawNeeded(*drawn, (*board)(row - 1, column), (*board)(row - 2, column)))
                    drawn = &GetRandomItemTemplate();
            CreateItem(row, column, *drawn);
        }
    InitSpawnPoints();
}

// True when the drawn type would complete three in a line with both neighbours. The empty checks
// come first because the types are read through the cells' items.
bool M3_Game::RedrawNeeded(const M3_ItemTemplate& drawn, Cell* first, Cell* second) const {
    return !first->IsEmpty() && !second->IsEmpty() && first->Item->type == drawn.type &&
           second->Item->type == drawn.type;
}

const M3_ItemTemplate& M3_Game::GetRandomItemTemplate() const {
    assert(!itemTemplates.empty() && "the match-3 game has no item templates");
    // The upper bound of Range has to be exclusive here, or the index could run past the last
    // template.
    return itemTemplates[std::size_t(engine::Random::Range(0, int(itemTemplates.size())))];
}

Item* M3_Game::CreateItem(int row, int column, const M3_ItemTemplate& itemTemplate) {
    return MakeItem(itemTemplate, board->CellPosition(row, column), (*board)(row, column));
}

// The start position and the cell are separate: a refilled item is linked to its final cell at
// once but appears at the spawn point above the column. SetItem also renames the object after the
// cell.
Item* M3_Game::MakeItem(const M3_ItemTemplate& itemTemplate, engine::Vector2 at, Cell* cell) {
    engine::GameObject* object = scene().Instantiate(itemTemplate.make, at, &board->gameObject());
    auto* item = object->AddComponent<Item>();
    item->type = itemTemplate.type;
    cell->SetItem(item);
    return item;
}

void M3_Game::InitSpawnPoints() {
    spawnPoints.resize(std::size_t(board->columns));
    // The row index equal to rows lies one cell above the top row: with the default geometry
    // column 0 spawns at y = -4.27 + 12 * 0.7 = 4.13.
    for (int column = 0; column < board->columns; ++column)
        spawnPoints[std::size_t(column)] = board->CellPosition(board->rows, column);
}

// Expects the columns to be collapsed already, so that the gaps are at the top. The list of empty
// cells is complete before the first is filled, so filling does not disturb the loop.
M3_Collapse M3_Game::GenerateNewItems(const std::vector<int>& columns) {
    M3_Collapse result;
    for (int column : columns)
        for (Cell* cell : board->GetEmptyCellsOnColumn(column)) {
            MakeItem(GetRandomItemTemplate(), spawnPoints[std::size_t(column)], cell);
            // Measured from the spawn row: with 12 rows, a new item for row 9 falls 3 rows.
            result.MaxDistance = std::max(result.MaxDistance, board->rows - cell->Row);
            result.AddCell(cell);
        }
    return result;
}

void M3_Game::DestroyItem(Item* item) {
    // The cell is emptied right away, so the collapse that follows sees the gap.
    if (item->Cell) item->Cell->Clear();
    if (!effectTemplates.empty()) {
        engine::GameObject* effect =
            scene().Instantiate(GetRandomEffect(), item->transform().position());
        // The item's picture and position are read here, so its object is destroyed last.
        AddPopOf(*item, *effect);
        StartCoroutine(DestroyAfter(effect, effectDuration));
    }
    scene().Destroy(&item->gameObject());
}

// The item's picture, copied onto the effect, swells and fades where the item was.
void M3_Game::AddPopOf(const Item& item, engine::GameObject& effect) {
    auto* picture = item.gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    if (!picture || !picture->sprite) return;
    engine::GameObject* pop = scene().CreateGameObject("Pop", &effect);
    pop->transform().SetPosition(picture->transform().position());
    // lossyScale is the scale in the world, which gives the copy the size of the original as long
    // as the effect itself is unscaled.
    pop->transform().localScale = picture->transform().lossyScale();
    auto* copy = pop->AddComponent<engine::SpriteRenderer>();
    copy->sprite = picture->sprite;
    copy->sortingOrder = picture->sortingOrder + 20;  // over the items still on the board
    pop->AddComponent<M3_Pop>();
}

engine::Routine M3_Game::DestroyAfter(engine::GameObject* object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    scene().Destroy(object);
}

const engine::Template& M3_Game::GetRandomEffect() const {
    return effectTemplates[std::size_t(engine::Random::Range(0, int(effectTemplates.size())))];
}

// Every tween gets the same duration whatever its own path, so an item falling one row moves more
// slowly than one falling three. Each cell passed in must hold an item.
void M3_Game::MoveAndAnimate(const std::vector<Cell*>& cells, int distance) {
    for (Cell* cell : cells)
        M3_Utils::TweenPosition(cell->Item->transform(), moveDuration * float(distance),
                                board->CellPosition(cell->Row, cell->Column));
}
