/*
 * Turns JSON assets into content objects and keeps them until Clear. LoadFolder and LoadKind look
 * in Cache first; on a miss they send the raw assets through Build, which filters by kind, fills
 * each object and notes its path. Paths is keyed by raw pointer, and the shared pointers in Cache
 * keep those objects alive.
 */
#include "core/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/ResourceAsset.h"
#include "engine/Resources.h"

namespace {
std::map<const ContentAsset*, std::string>& Paths() {
    static std::map<const ContentAsset*, std::string> paths;
    return paths;
}
}  // namespace

std::map<std::string, std::vector<ContentLibrary::Loaded>>& ContentLibrary::Cache() {
    static std::map<std::string, std::vector<Loaded>> cache;
    return cache;
}

std::vector<ContentLibrary::Loaded> ContentLibrary::Build(
    const std::vector<std::shared_ptr<const engine::Resources::Asset>>& assets, const char* kind,
    Factory make) {
    std::vector<Loaded> out;
    for (const auto& json : assets) {
        const nlohmann::json& data = json->data;
        auto type = data.is_object() ? data.find("type") : data.end();
        // An asset without a "type" is taken as the wanted kind. One that is not an object also
        // gets past this test, so that FromJson can reject it.
        if (type != data.end() && (!type->is_string() || type->get<std::string>() != kind))
            continue;
        std::shared_ptr<ContentAsset> asset = make();
        asset->name = json->name;
        if (!asset->FromJson(data)) continue;  // the bad fields were logged
        Paths()[asset.get()] = json->path;
        out.push_back({asset, json->path});
    }
    return out;
}

const std::vector<ContentLibrary::Loaded>& ContentLibrary::LoadFolder(const std::string& folder,
                                                                      const char* kind,
                                                                      Factory make) {
    // The assets path is part of the key, so changing that folder does not return the old folder's
    // lists. Folder and kind lists are built separately, so a file loaded both ways gives two
    // distinct objects.
    std::string key = "folder:" + engine::Paths::AssetsPath() + "|" + folder + "|" + kind;
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    // References to std::map values survive later insertions, so the returned list stays valid
    // until Clear. An empty result is cached too.
    return Cache()[key] = Build(engine::Resources::LoadAllInFolder(folder), kind, make);
}

const std::vector<ContentLibrary::Loaded>& ContentLibrary::LoadKind(const char* kind,
                                                                    Factory make) {
    std::string key = "kind:" + engine::Paths::AssetsPath() + "|" + kind;
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    return Cache()[key] = Build(engine::Resources::LoadAllOfKind(kind), kind, make);
}

std::string ContentLibrary::PathOf(const ContentAsset* asset) {
    auto it = Paths().find(asset);
    return it == Paths().end() ? std::string() : it->second;
}

// Objects that callers still share live on, but PathOf no longer knows them.
void ContentLibrary::Clear() {
    Cache().clear();
    Paths().clear();
    engine::Resources::ClearCache();
}
