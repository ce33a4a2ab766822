#include "scenes/GameScenes.h"

#include "core/GameConfigRepo.h"
#include "engine/SceneManager.h"

void RegisterGameScenes() {
    // The room is assembled by later work; until then the main scene is empty.
    engine::SceneManager::Register(GameConfigRepo::BASE_SCENE_NAME, [](engine::Scene&) {});
}
