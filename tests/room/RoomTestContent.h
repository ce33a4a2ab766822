#pragma once
// Furniture content for the room tests: a scratch assets folder with "Furniture" assets that
// a test writes, changes and removes between "runs" of the program.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ImprovableItemsSO.h"
#include "support/ScratchDir.h"

namespace test {

// A furniture asset in memory, for the record's own tests.
std::shared_ptr<ImprovableItemsSO> MakeSO(const std::string& name,
                                          const std::vector<std::string>& ids, int price = 100,
                                          bool gems = false);

// A scratch assets folder and data directory for one test; both are removed afterwards.
class ScratchContent {
public:
    ScratchContent();
    ~ScratchContent();
    ScratchContent(const ScratchContent&) = delete;
    ScratchContent& operator=(const ScratchContent&) = delete;

    // Writes assets/Furniture/<name>.json with one style per id.
    void WriteFurniture(const std::string& name, const std::vector<std::string>& ids,
                        int price = 100, bool gems = false);
    void RemoveFurniture(const std::string& name);
    // Writes a small square picture as assets/<name>.svg ("art/day").
    void WritePicture(const std::string& name);
    // Copies a file of the shipped assets folder into the scratch one (particle presets).
    void CopyShippedAsset(const std::string& relativePath);
    // Writes any file below the assets folder.
    void WriteAsset(const std::string& relativePath, const std::string& text);
    // Forgets the loaded content and the run's room state, as a new start of the program.
    static void NewRun();

    const std::filesystem::path& assets() const { return m_assets; }
    const std::filesystem::path& data() const { return m_data; }

private:
    ScratchDir m_root{"room"};
    std::filesystem::path m_assets, m_data;
    std::string m_previousAssets, m_previousData;
};

}  // namespace test
