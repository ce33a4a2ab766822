#pragma once
#include <filesystem>
#include <string>

namespace test {

// A new, empty folder of the test's own below the system's temporary folder, removed with
// everything in it at the end of the scope. `label` only helps to recognise it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& label = "scratch");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string string() const { return m_path.string(); }
    // A path below the folder.
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace test
