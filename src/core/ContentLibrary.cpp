#include "core/ContentLibrary.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

namespace {
std::map<const ContentAsset*, std::string>& Paths() {
    static std::map<const ContentAsset*, std::string> paths;
    return paths;
}

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(
                 dir, fs::directory_options::skip_permission_denied, ec))
            add(e);
    } else {
        for (auto& e : fs::directory_iterator(dir, ec))
            add(e);
    }
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

std::vector<ContentLibrary::Loaded> ContentLibrary::LoadFiles(const std::vector<fs::path>& files,
                                                              const char* kind, Factory make,
                                                              bool kindMustMatch) {
    std::vector<Loaded> out;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        std::string name = file.stem().string();
        if (json.is_discarded()) {
            engine::Log::Error("Content asset '" + name + "': " + file.string() +
                               " is not valid JSON");
            continue;
        }
        auto type = json.is_object() ? json.find("type") : json.end();
        bool typed = json.is_object() && type != json.end() && type->is_string();
        if (typed && type->get<std::string>() != kind) continue;
        if (!typed && kindMustMatch) continue;
        std::shared_ptr<ContentAsset> asset = make();
        asset->name = name;
        if (!asset->FromJson(json)) continue;  // the fields were logged
        Paths()[asset.get()] = file.string();
        out.push_back({asset, file.string()});
    }
    return out;
}

std::map<std::string, std::vector<ContentLibrary::Loaded>>& ContentLibrary::Cache() {
    static std::map<std::string, std::vector<Loaded>> cache;
    return cache;
}

const std::vector<ContentLibrary::Loaded>& ContentLibrary::LoadFolder(const std::string& folder,
                                                                      const char* kind,
                                                                      Factory make) {
    auto& cache = Cache();
    std::string key = "folder:" + folder + "|" + kind;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    fs::path dir = fs::path(engine::Paths::AssetsPath()) / folder;
    if (!fs::is_directory(dir)) engine::Log::Error("Content folder missing: " + dir.string());
    return cache[key] = LoadFiles(JsonFiles(dir, false), kind, make, false);
}

const std::vector<ContentLibrary::Loaded>& ContentLibrary::LoadKind(const char* kind,
                                                                    Factory make) {
    auto& cache = Cache();
    std::string key = std::string("kind:") + kind;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache[key] = LoadFiles(JsonFiles(engine::Paths::AssetsPath(), true), kind, make, true);
}

std::string ContentLibrary::PathOf(const ContentAsset* asset) {
    auto it = Paths().find(asset);
    return it == Paths().end() ? std::string() : it->second;
}

void ContentLibrary::Clear() {
    Cache().clear();
    Paths().clear();
}
