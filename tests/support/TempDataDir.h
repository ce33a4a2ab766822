#pragma once
#include <filesystem>
#include <string>

#include "support/ScratchDir.h"

namespace test {

// A fresh persistent data directory for one test; Save forgets what it held, before and after.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return m_dir.path(); }
    std::filesystem::path SavesDir() const { return Path() / ".gamefiles"; }
    std::filesystem::path SaveFile(const std::string& baseName) const {
        return SavesDir() / (baseName + ".svgm");
    }

private:
    ScratchDir m_dir{"data"};
    std::string m_previousDataPath;
};

}  // namespace test
