#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class Sprite;

// The game's shipped content under Paths::AssetsPath(): JSON content assets, text assets,
// pictures and sounds, found by name and kept once loaded. A missing or unreadable asset logs
// an error naming it (once) and yields nothing; the game goes on without it.
class Resources {
public:
    // One JSON content asset (engine/ResourceAsset.h, which its readers include).
    struct Asset;

    // A JSON asset by its name ("pet") or by its path without extension ("animations/pet").
    static std::shared_ptr<const Asset> LoadAsset(const std::string& name);
    // Every JSON asset whose "kind" (or "type") member is the given kind, in path order.
    static std::vector<std::shared_ptr<const Asset>> LoadAllOfKind(const std::string& kind);
    // Every JSON asset in a folder of the assets and in its subfolders, in path order.
    static std::vector<std::shared_ptr<const Asset>> LoadAllInFolder(const std::string& folder);
    // The contents of a text asset by name ("l10n" reads l10n.json; .txt files too).
    static std::optional<std::string> LoadText(const std::string& name);
    // A picture by its path without extension ("art/cat" is art/cat.svg or art/cat.png).
    // Vector art is made one world unit across its longer side.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    // A sound by its path without extension ("sounds/click": .ogg or .wav).
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& name);
    // The same, streamed while it plays (music); kept apart from the decoded clips.
    static std::shared_ptr<AudioClip> LoadAudioStream(const std::string& name);

    // The full path of a file under the assets folder.
    static std::string FullPath(const std::string& relative);
    // Forgets everything loaded and the list of files, which is made once: shipped assets do
    // not change while the game runs (tests; a changed assets folder does this by itself).
    static void ClearCache();

    // Content loaders call it once with what forgets their cache.
    static void AddCacheClearer(std::function<void()> clear);
};

}  // namespace engine
