#include "engine/Resources.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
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

// What an entry of a folder is, as the walk needs it: a link counts as what it points to, except
// that a link to a folder is not entered (as a recursive walk does).
enum class EntryKind { TextFile, Folder, Other };

EntryKind KindOf(const std::string& path, const dirent& entry, bool text) {
    unsigned char type = entry.d_type;
    struct stat info {};
    if (type == DT_UNKNOWN) {  // file systems that do not say
        if (lstat(path.c_str(), &info) != 0) return EntryKind::Other;
        type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
        if (type == DT_REG && !S_ISREG(info.st_mode)) type = DT_UNKNOWN;
    }
    if (type == DT_DIR) return EntryKind::Folder;
    if (!text) return EntryKind::Other;
    if (type == DT_REG) return EntryKind::TextFile;
    if (type == DT_LNK && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return EntryKind::TextFile;
    return EntryKind::Other;
}

// The assets folder holds thousands of pictures beside a few dozen text assets: the folder is
// read with the system's own calls, which say what each entry is, and only the names of text
// assets and folders are made into paths.
void IndexFolder(const std::string& folder, const std::string& relative, Index& index) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return;
    std::vector<std::string> folders;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        const bool text = IsTextAsset(name);
        if (!text && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
        const std::string path = folder + "/" + entry->d_name;
        switch (KindOf(path, *entry, text)) {
            case EntryKind::TextFile: {
                std::string file = relative + entry->d_name;
                index.byStem[fs::path(file).stem().string()].push_back(file);
                if (name.ends_with(".json")) index.jsonPaths.push_back(std::move(file));
                break;
            }
            case EntryKind::Folder:
                folders.push_back(entry->d_name);
                break;
            case EntryKind::Other:
                break;
        }
    }
    dir.reset();  // one folder open at a time, however deep the tree
    for (const std::string& name : folders)
        IndexFolder(folder + "/" + name, relative + name + "/", index);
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

// Whether a JSON text can name the kind at all: as a string it stands in the text in quotes,
// unless the text writes it with escapes. Assets that cannot be of the kind are not parsed for
// the listing (the room's start lists one kind among sixty assets).
bool MayBeOfKind(const std::string& relative, const std::string& kind) {
    auto parsed = C().assets.find(relative);
    if (parsed != C().assets.end()) return parsed->second && IsOfKind(*parsed->second, kind);
    std::optional<std::string> text = ReadFile(relative);
    if (!text) return true;  // AssetAtPath reports it
    return text->find('\\') != std::string::npos ||
           text->find('"' + kind + '"') != std::string::npos;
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
    for (const std::string& path : CurrentIndex().jsonPaths) {
        if (!MayBeOfKind(path, kind)) continue;
        if (auto asset = AssetAtPath(path); asset && IsOfKind(*asset, kind)) found.push_back(asset);
    }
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
