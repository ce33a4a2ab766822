#include "support/ScratchDir.h"

#include <unistd.h>

#include <atomic>

namespace test {

ScratchDir::ScratchDir(const std::string& label) {
    static std::atomic<int> counter{0};
    m_path =
        std::filesystem::temp_directory_path() /
        ("quillo-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;  // a test that failed half-way may have left it half-made
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace test
