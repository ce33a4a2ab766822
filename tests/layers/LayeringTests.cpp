#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The game's folders in layers, lowest first, above the engine (engine/, a target of its own
// that cannot see src/). A file may include its own folder, any folder of a lower layer, and a
// folder of its own layer as long as the folders of that layer include each other without a
// cycle. A new folder under src/ goes into one of these lines; a nested folder named here
// ("minigames/match3") is a subsystem of its own.
const std::vector<std::vector<std::string>> kLayers = {
    {"core", "persistence"},  // constants, time, content, the records and their codec
    {"ui"},                   // reusable view machinery
    {"pets", "room", "inventory", "playmachine", "monetisation", "minigames/match3",
     "minigames/runner", "audio"},  // the game's systems
    {"controllers"},                // the scene-level controllers: game controller, input, camera
    {"views"},                      // the game's views, which know the systems
    {"scenes"},                     // the scenes that put it all together
};

namespace {

struct SourceFile {
    std::string path;                   // below src/, "pets/PetFood.cpp"
    std::vector<std::string> includes;  // quoted includes, "engine/Time.h"
};

// The folder of the table a path below src/ belongs to: the longest entry that prefixes it.
std::string FolderOf(const std::string& path) {
    std::string best;
    for (const auto& layer : kLayers)
        for (const std::string& folder : layer)
            if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

int LayerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        for (const std::string& f : kLayers[i])
            if (f == folder) return static_cast<int>(i);
    return -1;
}

// A cycle among the folders of one layer, as "a -> b -> a", or empty.
std::string CycleIn(const std::map<std::string, std::set<std::string>>& edges) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& at) {
        state[at] = 1;
        path.push_back(at);
        auto it = edges.find(at);
        if (it != edges.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                        found += *p + " -> ";
                    found += next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        path.pop_back();
        state[at] = 2;
        return false;
    };
    for (const auto& [from, _] : edges)
        if (state[from] == 0 && visit(from)) break;
    return found;
}

// Every way the files break the layers, one message each.
std::vector<std::string> LayerViolations(const std::vector<SourceFile>& files,
                                         const std::set<std::string>& srcFolders) {
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> sameLayer;
    for (const SourceFile& file : files) {
        const std::string from = FolderOf(file.path);
        if (from.empty()) {
            problems.push_back(file.path + " is in a folder no layer names");
            continue;
        }
        for (const std::string& include : file.includes) {
            const std::string root = include.substr(0, include.find('/'));
            if (include.find('/') == std::string::npos || !srcFolders.count(root)) continue;
            const std::string to = FolderOf(include);
            if (to.empty()) {
                problems.push_back(file.path + " includes " + include + ", in no layer");
            } else if (LayerOf(to) > LayerOf(from)) {
                problems.push_back(file.path + " includes " + include + " from a higher layer");
            } else if (to != from && LayerOf(to) == LayerOf(from)) {
                sameLayer[from].insert(to);
            }
        }
    }
    if (std::string cycle = CycleIn(sameLayer); !cycle.empty())
        problems.push_back("folders of one layer include each other: " + cycle);
    return problems;
}

std::vector<SourceFile> SourcesOfTheGame() {
    namespace fs = std::filesystem;
    static const std::regex quoted(R"re(#include\s+"([^"]+)")re");
    const fs::path src = fs::path(QUILLO_SOURCE_DIR) / "src";
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        SourceFile file{fs::relative(entry.path(), src).generic_string(), {}};
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (std::smatch m; std::regex_search(line, m, quoted)) file.includes.push_back(m[1]);
        files.push_back(std::move(file));
    }
    return files;
}

std::set<std::string> FoldersOfSrc() {
    std::set<std::string> folders;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUILLO_SOURCE_DIR) + "/src"))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    return folders;
}

// Every source and header below a folder, keyed by its include path ("engine/Time.h").
std::map<std::string, SourceFile> ScanIncludeRoot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    static const std::regex include(R"re(#include\s+["<]([^">]+)[">])re");
    std::map<std::string, SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        SourceFile file{fs::relative(entry.path(), root).generic_string(), {}};
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (std::smatch m; std::regex_search(line, m, include)) file.includes.push_back(m[1]);
        files.emplace(file.path, std::move(file));
    }
    return files;
}

// The share of the game library's sources that reach a heavy outside header, through the
// headers of the engine and the game: what touching it, or anything that includes it, costs.
double ShareReaching(const std::map<std::string, SourceFile>& headers,
                     const std::vector<std::string>& sources, const std::string& heavy) {
    int reaching = 0;
    for (const std::string& source : sources) {
        std::set<std::string> seen;
        std::vector<std::string> todo{source};
        bool reached = false;
        while (!todo.empty() && !reached) {
            auto it = headers.find(todo.back());
            todo.pop_back();
            if (it == headers.end()) continue;
            for (const std::string& include : it->second.includes) {
                if (include == heavy) reached = true;
                if (seen.insert(include).second) todo.push_back(include);
            }
        }
        reaching += reached;
    }
    return double(reaching) / double(sources.size());
}

TEST(Layering, SdlAndTheFullJsonHeaderStayOutOfMostOfTheGame) {
    std::map<std::string, SourceFile> all =
        ScanIncludeRoot(std::string(QUILLO_SOURCE_DIR) + "/src");
    all.merge(ScanIncludeRoot(std::string(QUILLO_SOURCE_DIR) + "/engine"));
    std::vector<std::string> gameSources;
    for (const auto& [path, file] : all)
        if (path.ends_with(".cpp") && !path.starts_with("engine/") &&
            !path.starts_with("platform/"))
            gameSources.push_back(path);
    ASSERT_GT(gameSources.size(), 50u) << "the scan found the game";
    // The public headers forward-declare SDL's types and use the engine's colours, and
    // nlohmann/json_fwd.hpp stands in for the whole JSON library.
    EXPECT_LE(ShareReaching(all, gameSources, "SDL.h"), 0.05);
    EXPECT_LE(ShareReaching(all, gameSources, "nlohmann/json.hpp"), 0.10);
}

TEST(Layering, NoIncludeOfTheGameCrossesTheLayersTheWrongWay) {
    const std::vector<SourceFile> files = SourcesOfTheGame();
    ASSERT_GT(files.size(), 100u) << "the scan found the sources";
    for (const std::string& problem : LayerViolations(files, FoldersOfSrc()))
        ADD_FAILURE() << problem;
}

TEST(Layering, ReportsAWrongWayIncludeACycleAndAFolderOutsideTheLayers) {
    const std::set<std::string> folders = {"core", "pets", "room", "scenes", "tools"};
    const std::vector<SourceFile> files = {
        {"core/TimeUtils.cpp", {"core/TimeUtils.h", "pets/PetFood.h"}},  // up into a system
        {"pets/PetFood.cpp", {"room/FlatComponent.h", "core/TimeUtils.h", "SDL.h"}},
        {"room/Fridge.cpp", {"pets/PetFood.h"}},  // closes a cycle with the line above
        {"scenes/RoomTemplate.cpp", {"pets/PetFood.h", "room/Fridge.h", "engine/Scene.h"}},
        {"tools/Packer.cpp", {"engine/Log.h"}},                        // a folder no layer names
        {"core/DateTime.cpp", {"nlohmann/json.hpp", "engine/Log.h"}},  // not of src/
    };
    EXPECT_EQ(LayerViolations(files, folders),
              (std::vector<std::string>{
                  "core/TimeUtils.cpp includes pets/PetFood.h from a higher layer",
                  "tools/Packer.cpp is in a folder no layer names",
                  "folders of one layer include each other: pets -> room -> pets",
              }));
}

}  // namespace
