/*
 * Ties each scene name to the function that builds the scene, so that a scene can be asked for by
 * name; no scene is built here.
 */
#include "scenes/GameScenes.h"

#include "core/GameConfigRepo.h"
#include "engine/SceneManager.h"
#include "scenes/BaseScene.h"
#include "scenes/EngineShowcase.h"
#include "scenes/Match3Scene.h"
#include "scenes/RunnerMiniGame.h"

void RegisterGameScenes() {
    engine::SceneManager::Register(GameConfigRepo::BASE_SCENE_NAME,
                                   [](engine::Scene& scene) { BuildBaseScene(scene); });
    engine::SceneManager::Register("EngineShowcase", BuildEngineShowcase);
    // BuildMatch3Scene returns the objects it made; the lambda drops them.
    engine::SceneManager::Register(kMatch3SceneName,
                                   [](engine::Scene& scene) { BuildMatch3Scene(scene); });
    engine::SceneManager::Register("RunnerMiniGame",
                                   [](engine::Scene& scene) { BuildRunnerMiniGame(scene); });
}
