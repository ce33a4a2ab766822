#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "persistence/Save.h"

// A new player's settings: an empty data folder of the test's own and nothing held in memory.
class FreshSettings {
public:
    FreshSettings() {
        m_dir = std::filesystem::temp_directory_path() /
                ("quillo_settings_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::Paths::SetPersistentDataPath(m_dir.string());
        Save::Reset();
    }
    ~FreshSettings() {
        Save::Reset();
        std::filesystem::remove_all(m_dir);
    }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

private:
    std::filesystem::path m_dir;
};
