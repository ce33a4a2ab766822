#include "support/ScopedDataDir.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/Paths.h"
#include "persistence/Save.h"

ScopedDataDir::ScopedDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("quillo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    m_path = dir.string();
    engine::Paths::SetPersistentDataPath(m_path);
    Save::Reset();
}

ScopedDataDir::~ScopedDataDir() {
    Save::Reset();
    std::filesystem::remove_all(m_path);
}
