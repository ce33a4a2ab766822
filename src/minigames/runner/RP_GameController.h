#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Scene.h"

class PlayMachineData;
class RP_FreeAdverts;
class RP_ObstacleController;
class RP_PetController;

// The runner's rules, on the root of its objects: the world's speed, the obstacles it sends,
// the score and the lives, pausing, and the way back to the room.
class RP_GameController final : public engine::Component {
public:
    // Set with the scene.
    RP_FreeAdverts* freeAdverts = nullptr;     // the scene's advert manager; none: no advert
    std::vector<engine::Template> obstacles;   // kinds of obstacle, drawn at random
    engine::GameObject* spawnPoint = nullptr;  // where new obstacles appear
    engine::GameObject* spawnItemParrent = nullptr;

    std::shared_ptr<PlayMachineData> data;  // the play-machine record; the runner only holds it
    int Scores = 0;                         // points of this game
    float Speed = 0;                        // the world's speed factor; 0 paused or over
    bool IsX_X = false;                     // no lives left
    int HP = 0;

    // Raised with this controller: the score or the lives changed; the game is lost; the back
    // key went down.
    engine::Event<RP_GameController&> OnGameUpdate;
    engine::Event<RP_GameController&> OnGameEnd;
    engine::Event<RP_GameController&> OnBackButton;

    void IncreaseScore();
    void DoHit();
    void LooseGame();
    void PauseResume();
    void CloseGameGoToMainScene();
    void SpawnObstacle();
    void SaveCoinsToLocalStorage();
    void GameUpdate(RP_GameController& controller) { controller.OnGameUpdate.Invoke(controller); }
    void BackButton(RP_GameController& controller) { controller.OnBackButton.Invoke(controller); }

    RP_PetController* pet() const { return m_Pet; }
    RP_ObstacleController* lastSpawnedObstacle() const { return m_LastSpawnedObstacle; }
    // An obstacle going away is no longer the newest.
    void ForgetObstacle(const RP_ObstacleController* obstacle);

protected:
    void Start() override;
    void Update() override;

private:
    float SpawnGap() const;

    RP_ObstacleController* m_LastSpawnedObstacle = nullptr;
    RP_PetController* m_Pet = nullptr;
    float m_savedSpeed = 0;
};
