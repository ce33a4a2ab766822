#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"

namespace engine {

struct Resources::Asset {
    std::string name;  // the file name without extension: the asset's identity
    std::string path;  // relative to the assets folder, with the extension
    nlohmann::json data;
};

// A content object built from a JSON asset with T::FromJson(const nlohmann::json&, name), kept
// by name, so that every user of a name shares one object.
template <class T>
std::shared_ptr<const T> LoadContent(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const T>> cache;
    static const bool registered = (Resources::AddCacheClearer([] { cache.clear(); }), true);
    (void)registered;
    std::shared_ptr<const Resources::Asset> asset =
        Resources::LoadAsset(name);  // may clear the caches
    if (!asset) return nullptr;
    auto it = cache.find(asset->path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const T> made = T::FromJson(asset->data, asset->name);
    cache.emplace(asset->path, made);
    return made;
}

}  // namespace engine
