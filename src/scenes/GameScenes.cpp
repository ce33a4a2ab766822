#include "scenes/GameScenes.h"

#include "core/GameConfigRepo.h"
#include "engine/SceneManager.h"
#include "scenes/BaseScene.h"

void RegisterGameScenes() {
    engine::SceneManager::Register(GameConfigRepo::BASE_SCENE_NAME, BuildBaseScene);
}
