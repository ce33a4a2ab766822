#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/ResourceAsset.h"
#include "engine/Sprite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Index {
    std::string root;                                        // the assets folder it describes
    std::vector<std::string> jsonPaths;                      // sorted, relative
    std::map<std::string, std::vector<std::string>> byStem;  // json and txt files by stem
};

struct Caches {
    Index index;
    bool indexed = false;
    std::map<std::string, std::shared_ptr<const Resources::Asset>> assets;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::map<std::string, std::shared_ptr<AudioClip>> streams;
    std::vector<std::function<void()>> clearers;
};
Caches& C() {
    static Caches caches;
    return caches;
}

bool IsTextAsset(std::string_view name) {
    return name.ends_with(".json") || name.ends_with(".txt");
}

// The assets folder holds thousands of pictures beside a few dozen text assets: names are
// tested as text before anything else is asked of an entry, and only folders are entered
// (not those reached through a link, as a recursive walk of the folder does).
void IndexFolder(const fs::path& folder, const std::string& relative, Index& index) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::string name = path.filename().string();
        if (IsTextAsset(name)) {
            if (!it->is_regular_file(ec)) continue;
            std::string file = relative + name;
            index.byStem[path.stem().string()].push_back(file);
            if (name.ends_with(".json")) index.jsonPaths.push_back(std::move(file));
        } else if (it->is_directory(ec) && !it->is_symlink(ec)) {  // as a recursive walk
            IndexFolder(path, relative + name + "/", index);
        }
    }
}

void BuildIndex(const std::string& root) {
    Index index;
    index.root = root;
    IndexFolder(root, "", index);
    std::sort(index.jsonPaths.begin(), index.jsonPaths.end());
    for (auto& [stem, paths] : index.byStem)
        std::sort(paths.begin(), paths.end());
    C().index = std::move(index);
    C().indexed = true;
}

// The index follows the assets folder: pointing the game elsewhere starts afresh.
const Index& CurrentIndex() {
    const std::string& root = Paths::AssetsPath();
    if (!C().indexed || C().index.root != root) {
        Resources::ClearCache();
        BuildIndex(root);
    }
    return C().index;
}

bool Exists(const std::string& relative) {
    std::error_code ec;
    return fs::is_regular_file(Resources::FullPath(relative), ec);
}

std::optional<std::string> ReadFile(const std::string& relative) {
    std::ifstream in(Resources::FullPath(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// A name with a folder is a path; a bare name is looked up among the files of that stem.
std::optional<std::string> ResolveText(const std::string& name,
                                       const std::vector<std::string>& exts) {
    if (fs::path(name).has_extension() && Exists(name)) return name;
    for (const std::string& ext : exts)
        if (Exists(name + ext)) return name + ext;
    if (name.find('/') != std::string::npos) return std::nullopt;
    auto it = CurrentIndex().byStem.find(name);
    if (it == CurrentIndex().byStem.end()) return std::nullopt;
    for (const std::string& ext : exts)
        for (const std::string& path : it->second)
            if (fs::path(path).extension() == ext) return path;
    return std::nullopt;
}

std::shared_ptr<const Resources::Asset> ParseAsset(const std::string& path) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        Log::Error("Unreadable asset: " + path);
        return nullptr;
    }
    auto asset = std::make_shared<Resources::Asset>();
    asset->name = fs::path(path).stem().string();
    asset->path = path;
    try {
        asset->data = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Unreadable asset: " + path + " (" + e.what() + ")");
        return nullptr;
    }
    return asset;
}

// Loaded once per path; a broken file stays broken (and is reported once).
std::shared_ptr<const Resources::Asset> AssetAtPath(const std::string& path) {
    auto it = C().assets.find(path);
    if (it != C().assets.end()) return it->second;
    auto asset = ParseAsset(path);
    C().assets.emplace(path, asset);
    return asset;
}

bool IsOfKind(const Resources::Asset& asset, const std::string& kind) {
    if (!asset.data.is_object()) return false;
    for (const char* member : {"kind", "type"}) {
        auto it = asset.data.find(member);
        if (it != asset.data.end() && it->is_string() && it->get<std::string>() == kind)
            return true;
    }
    return false;
}

template <class T, class LoadFn>
std::shared_ptr<T> LoadFile(std::map<std::string, std::shared_ptr<T>>& cache,
                            const std::string& name, std::initializer_list<const char*> exts,
                            LoadFn load) {
    CurrentIndex();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<T> loaded;
    std::optional<std::string> path;
    if (fs::path(name).has_extension() && Exists(name)) path = name;
    for (const char* ext : exts)
        if (!path && Exists(name + ext)) path = name + ext;
    if (path)
        loaded = load(Resources::FullPath(*path));
    else
        Log::Error("Missing asset: " + name);
    cache.emplace(name, loaded);
    return loaded;
}

}  // namespace

std::string Resources::FullPath(const std::string& relative) {
    return (fs::path(Paths::AssetsPath()) / relative).string();
}

std::shared_ptr<const Resources::Asset> Resources::LoadAsset(const std::string& name) {
    CurrentIndex();
    std::optional<std::string> path = ResolveText(name, {".json"});
    if (!path) {
        auto it = C().assets.find(name);
        if (it == C().assets.end()) {
            Log::Error("Missing asset: " + name);
            C().assets.emplace(name, nullptr);
        }
        return nullptr;
    }
    return AssetAtPath(*path);
}

std::vector<std::shared_ptr<const Resources::Asset>> Resources::LoadAllOfKind(
    const std::string& kind) {
    std::vector<std::shared_ptr<const Asset>> found;
    for (const std::string& path : CurrentIndex().jsonPaths)
        if (auto asset = AssetAtPath(path); asset && IsOfKind(*asset, kind)) found.push_back(asset);
    return found;
}

std::vector<std::shared_ptr<const Resources::Asset>> Resources::LoadAllInFolder(
    const std::string& folder) {
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    prefix += '/';
    std::vector<std::shared_ptr<const Asset>> found;
    for (const std::string& path : CurrentIndex().jsonPaths)
        if (path.starts_with(prefix))
            if (auto asset = AssetAtPath(path)) found.push_back(asset);
    return found;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    CurrentIndex();
    std::optional<std::string> path = ResolveText(name, {".json", ".txt"});
    std::optional<std::string> text = path ? ReadFile(*path) : std::nullopt;
    if (!path)
        Log::Error("Missing asset: " + name);
    else if (!text)
        Log::Error("Unreadable asset: " + *path);
    return text;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& name) {
    return LoadFile(C().sprites, name, {".svg", ".png"}, [](const std::string& path) {
        std::shared_ptr<Sprite> sprite = Sprite::Load(path);
        // Emoji art has a 32 pixel view box: one world unit, whatever its pixel size.
        if (sprite && fs::path(path).extension() == ".svg") {
            Vector2 size = sprite->pixelSize();
            sprite->pixelsPerUnit = std::max(size.x, size.y);
        }
        return sprite;
    });
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(const std::string& name) {
    return LoadFile(C().clips, name, {".ogg", ".wav"},
                    [](const std::string& path) { return AudioClip::Load(path); });
}

std::shared_ptr<AudioClip> Resources::LoadAudioStream(const std::string& name) {
    return LoadFile(C().streams, name, {".ogg", ".wav"},
                    [](const std::string& path) { return AudioClip::LoadStream(path); });
}

void Resources::ClearCache() {
    C().assets.clear();
    C().sprites.clear();
    C().clips.clear();
    C().streams.clear();
    C().indexed = false;
    for (auto& clear : C().clearers)
        clear();
}

void Resources::AddCacheClearer(std::function<void()> clear) {
    C().clearers.push_back(std::move(clear));
}

}  // namespace engine
