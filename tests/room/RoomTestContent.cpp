/*
 * Gives a test its own assets and data folders and fills them with small generated files or copies
 * of shipped ones. The constructor points the engine's global paths at the scratch folders and the
 * destructor puts the old ones back, so two of these must be nested, not overlapped. Writing a
 * file does not touch what is already loaded; a change is sure to be seen only after NewRun.
 */
#include "RoomTestContent.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/ContentLibrary.h"
#include "core/ResourcesProvider.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "persistence/Save.h"
#include "room/ItemsController.h"

namespace fs = std::filesystem;

namespace test {

namespace {
const char* const kPicture =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
    "<rect width=\"32\" height=\"32\" fill=\"#c08040\"/></svg>";
}  // namespace

std::shared_ptr<ImprovableItemsSO> MakeSO(const std::string& name,
                                          const std::vector<std::string>& ids, int price,
                                          bool gems) {
    auto so = std::make_shared<ImprovableItemsSO>();
    so->name = name;
    so->price = price;
    so->isDiamondPrice = gems;
    // The id "red" gives the pictures "art/red" and "art/red-icon"; only the names are set, no
    // files are written.
    for (const std::string& id : ids)
        so->sprites.push_back({id, "art/" + id, "art/" + id + "-icon"});
    return so;
}

ScratchContent::ScratchContent()
    : m_previousAssets(engine::Paths::AssetsPath()),
      m_previousData(engine::Paths::PersistentDataPath()) {
    m_assets = m_root / "assets";
    m_data = m_root / "data";
    fs::create_directories(m_assets / "Furniture");
    fs::create_directories(m_data);
    engine::Paths::SetAssetsPath(m_assets.string());
    engine::Paths::SetPersistentDataPath(m_data.string());
    // Comes after the paths are switched, so nothing loaded from the earlier folders is carried
    // into the test.
    NewRun();
}

ScratchContent::~ScratchContent() {
    // Drops loaded content and state while the scratch folders still exist; m_root is destroyed
    // after this body.
    NewRun();
    engine::Paths::SetAssetsPath(m_previousAssets);
    engine::Paths::SetPersistentDataPath(m_previousData);
}

void ScratchContent::WriteFurniture(const std::string& name, const std::vector<std::string>& ids,
                                    int price, bool gems) {
    nlohmann::json styles = nlohmann::json::array();
    for (const std::string& id : ids)
        styles.push_back(
            {{"id", id}, {"itemImage", "art/" + id}, {"prewiewIcon", "art/" + id + "-icon"}});
    nlohmann::json asset = {{"type", "ImprovableItemsSO"},
                            {"price", price},
                            {"isDiamondPrice", gems},
                            {"sprites", styles}};
    WriteAsset("Furniture/" + name + ".json", asset.dump(2));
    // Pictures are named by style id alone, so two assets with a common id share the files.
    for (const std::string& id : ids) {
        WriteAsset("art/" + id + ".svg", kPicture);
        WriteAsset("art/" + id + "-icon.svg", kPicture);
    }
}

void ScratchContent::RemoveFurniture(const std::string& name) {
    // The pictures stay, and a name that has no file is no error.
    fs::remove(m_assets / "Furniture" / (name + ".json"));
}

void ScratchContent::WritePicture(const std::string& name) {
    WriteAsset(name + ".svg", kPicture);
}

void ScratchContent::CopyShippedAsset(const std::string& relativePath) {
    fs::path to = m_assets / relativePath;
    fs::create_directories(to.parent_path());
    // Throws when the shipped file does not exist, which ends the test at once.
    fs::copy_file(fs::path(QUILLO_SOURCE_DIR) / "assets" / relativePath, to,
                  fs::copy_options::overwrite_existing);
}

void ScratchContent::WriteAsset(const std::string& relativePath, const std::string& text) {
    fs::path path = m_assets / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void ScratchContent::NewRun() {
    // All of this is static state shared by the whole test program; the files on disk are left
    // alone.
    ContentLibrary::Clear();
    ResourcesProvider::Clear();
    engine::Resources::ClearCache();
    ItemsController::ForgetRun();
    Save::Reset();
}

}  // namespace test
