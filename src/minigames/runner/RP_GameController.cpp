/*
 * Runs a game of the runner and tells the interface about it through events. Update sends
 * obstacles in from the spawn point, while obstacles and their passed triggers call back into
 * DoHit and IncreaseScore. Speed is the shared state: obstacles and background read it every
 * frame, so setting it to 0 halts the world for a pause or at the end.
 */
#include "minigames/runner/RP_GameController.h"

#include "core/GameConfigRepo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "minigames/runner/RP_Data.h"
#include "minigames/runner/RP_FreeAdverts.h"
#include "minigames/runner/RP_ObstacleController.h"
#include "minigames/runner/RP_PetController.h"
#include "persistence/PlayMachineData.h"
#include "persistence/Prefs.h"
#include "persistence/Save.h"

void RP_GameController::Start() {
    Speed = RP_Data::START_RUN_SPEED;
    HP = RP_Data::START_HEALTH_POINTS;
    m_Pet = gameObject().GetComponentInChildren<RP_PetController>(true);
    data = Save::LoadPlayMachine();
    if (!data) {
        engine::Log::Info("PlayMachineData == null");
        // From here on data is never null, even when no record could be loaded.
        data = std::make_shared<PlayMachineData>();
    }
    GameUpdate(*this);
}

void RP_GameController::Update() {
    SpawnObstacle();
    IsX_X = HP <= 0;
    if (engine::Input::GetBackKeyDown()) BackButton(*this);
}

// The gap grows with the speed, so that faster obstacles stay as far apart in time.
float RP_GameController::SpawnGap() const {
    // At speed 0 the gap is SPAWN_DISTANCE; at speed 5 it is twice that.
    return RP_Data::SPAWN_DISTANCE + RP_Data::SPAWN_DISTANCE * Speed / 5;
}

void RP_GameController::SpawnObstacle() {
    if (obstacles.empty() || !spawnPoint) return;
    const float spawnX = spawnPoint->transform().position().x;
    // With no newest obstacle, as at the start, one is sent at once. Otherwise the newest must
    // have moved left of the spawn point by more than the gap.
    if (m_LastSpawnedObstacle &&
        !(spawnX - m_LastSpawnedObstacle->transform().position().x > SpawnGap()))
        return;
    const engine::Template& kind =
        obstacles[std::size_t(engine::Random::Range(0, int(obstacles.size())))];
    // Obstacles look for this controller among their parents, so spawnItemParrent has to lie
    // beneath it.
    engine::GameObject* made =
        scene().Instantiate(kind, spawnPoint->transform().position(), spawnItemParrent);
    m_LastSpawnedObstacle = made->GetComponent<RP_ObstacleController>();
}

void RP_GameController::ForgetObstacle(const RP_ObstacleController* obstacle) {
    if (m_LastSpawnedObstacle == obstacle) m_LastSpawnedObstacle = nullptr;
}

void RP_GameController::IncreaseScore() {
    // After the loss Speed is 0, and adding to it would set the world moving again.
    if (HP > 0) {
        Scores += 1;
        Speed += RP_Data::START_RUN_SPEED * RP_Data::RUN_ACCELERATION;
    }
    if (m_Pet) m_Pet->ForcePetToGround(Speed);
    SaveCoinsToLocalStorage();
    GameUpdate(*this);
}

void RP_GameController::DoHit() {
    HP -= 1;
    if (m_Pet) {
        m_Pet->FillBlinksQueue();
        m_Pet->ForcePetToGround(Speed);
        m_Pet->PlayHitSound();
    }
    GameUpdate(*this);
    // Listeners get the lowered HP before the end of the game is announced.
    if (HP <= 0) LooseGame();
}

void RP_GameController::LooseGame() {
    Speed = 0;
    if (m_Pet) m_Pet->SetX_X();
    OnGameEnd.Invoke(*this);
}

void RP_GameController::PauseResume() {
    // Speed itself tells which way to switch. It is 0 after a loss too, so RP_UI::OnBackButton
    // leaves the game then instead of calling this.
    if (Speed > 0) {
        m_savedSpeed = Speed;
        Speed = 0;
    } else {
        Speed = m_savedSpeed;
    }
    if (m_Pet) m_Pet->Pause(Speed == 0);
}

void RP_GameController::SaveCoinsToLocalStorage() {
    Save::Prefs()->SetInt(GameConfigRepo::MiniGAME_remainingScoresLocalSave, Scores);
}

void RP_GameController::CloseGameGoToMainScene() {
    if (freeAdverts && freeAdverts->IsFreeAdsAvailable()) freeAdverts->ShowFreeAds();
    SaveCoinsToLocalStorage();
    engine::SceneManager::LoadScene(GameConfigRepo::BASE_SCENE_NAME);
}
