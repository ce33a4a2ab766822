#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "ui/L10n.h"

// An assets folder of the test's own, holding the translation table a case needs; the held
// table is forgotten when it is made and when it goes.
class TempAssets {
public:
    TempAssets() {
        m_dir = std::filesystem::temp_directory_path() /
                ("quillo_ui_" + std::to_string(::getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(m_dir);
        m_previous = engine::Paths::AssetsPath();
        engine::Paths::SetAssetsPath(m_dir.string());
        UILocalisedText::L10n::Reset();
        engine::Resources::ClearCache();
    }
    ~TempAssets() {
        UILocalisedText::L10n::Reset();
        engine::Paths::SetAssetsPath(m_previous);
        engine::Resources::ClearCache();
        std::filesystem::remove_all(m_dir);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteTable(const std::string& text) const {
        std::ofstream(m_dir / "l10n.json", std::ios::binary) << text;
        engine::Resources::ClearCache();  // the game's assets do not change while it runs
    }
    void RemoveTable() const {
        std::filesystem::remove(m_dir / "l10n.json");
        engine::Resources::ClearCache();
    }

private:
    std::filesystem::path m_dir;
    std::string m_previous;
};
