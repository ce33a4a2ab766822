#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/ScratchDir.h"
#include "ui/L10n.h"

// An assets folder of the test's own, holding the translation table a case needs; the held
// table is forgotten when it is made and when it goes.
class TempAssets {
public:
    TempAssets() {
        m_previous = engine::Paths::AssetsPath();
        engine::Paths::SetAssetsPath(m_dir.string());
        UILocalisedText::L10n::Reset();
        engine::Resources::ClearCache();
    }
    ~TempAssets() {
        UILocalisedText::L10n::Reset();
        engine::Paths::SetAssetsPath(m_previous);
        engine::Resources::ClearCache();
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
    test::ScratchDir m_scratch{"ui-assets"};
    const std::filesystem::path& m_dir = m_scratch.path();
    std::string m_previous;
};
