#pragma once
// The main scene as the benchmarks run it: loaded on a fresh data folder of this process, with a
// quiet log, seeded randomness and a fake wall clock that starts at noon and advances 1/60 s a
// frame, so that every run plays the same frames.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "persistence/Save.h"
#include "platform/NotificationService.h"
#include "scenes/GameScenes.h"

namespace bench {

constexpr double kNoon = 1766491200.0;  // 2025-12-23 12:00 UTC

class MainScene {
public:
    // `folder` names the data folder under the temp folder; the process id is added, so that
    // benchmarks run side by side never share one.
    explicit MainScene(const char* folder)
        : m_dir(std::filesystem::temp_directory_path() /
                (std::string(folder) + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(m_dir);
        engine::Paths::SetPersistentDataPath(m_dir.string());
        engine::Log::SetQuiet(true);
        engine::Random::InitState(11);
        engine::Time::Reset();
        Save::Reset();
        platform::NotificationService::Set(nullptr);
        RegisterGameScenes();
        engine::SceneManager::LoadSceneNow("BaseScene");
    }
    ~MainScene() {
        engine::SceneManager::Shutdown();
        platform::NotificationService::Set(nullptr);
        Save::Reset();
        engine::Log::SetQuiet(false);
        std::filesystem::remove_all(m_dir);
    }
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // One frame of 1/60 s, as the headless game plays it.
    void Tick() {
        m_clock->Advance(1.0 / 60);
        engine::SceneManager::Tick(1.0f / 60);
    }

    engine::Scene& scene() const { return *engine::SceneManager::Current(); }

private:
    std::filesystem::path m_dir;
    engine::ScopedFakeClock m_clock{kNoon};
};

}  // namespace bench
