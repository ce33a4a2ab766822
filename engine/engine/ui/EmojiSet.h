#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {
class Sprite;
}

namespace engine::ui {

// Emoji drawn as pictures in labels: a folder of vector pictures and a map file that names the
// picture of each emoji sequence, one line per sequence ("1f436 dog-face": the code points in
// hex joined by '-', then the file name without ".svg"; a sequence of ASCII characters alone
// is text and is skipped, as Unicode has no such emoji). The engine knows no set of its own;
// the game names its source once, and every label then draws those emoji inline.
class EmojiSet {
public:
    // Where a set lives: both paths below the assets folder, or absolute.
    struct Source {
        std::string folder;
        std::string mapFile;
    };
    // What the map holds for one sequence.
    struct Entry {
        std::string file;
        // A symbol that is a letter unless a variation selector asks for its picture (❤, ©).
        bool textByDefault = false;
    };

    static constexpr char32_t kVariationText = 0xFE0E;
    static constexpr char32_t kVariationEmoji = 0xFE0F;

    // The set that labels use from now on; an empty source turns emoji pictures off.
    static void SetSource(Source source);
    // The set of the current source, read on first use; nullptr when there is none.
    static const EmojiSet* Shared();

    // Reads a map file; a set with no entries (and an error line) when it cannot be read.
    static std::unique_ptr<EmojiSet> Load(const Source& source);

    // The entry of a sequence given without its emoji variation selectors; nullptr if none.
    const Entry* Find(std::u32string_view sequence) const;
    // Whether some sequence of the set begins with this code point.
    bool MayStart(char32_t codePoint) const { return m_starts.count(codePoint) != 0; }
    // The picture of an entry, loaded once; nullptr when its file cannot be read.
    std::shared_ptr<Sprite> Picture(const Entry& entry) const;
    std::size_t size() const { return m_entries.size(); }

    // A sequence without its U+FE0F selectors: the key of the map.
    static std::u32string WithoutEmojiSelectors(std::u32string_view sequence);

private:
    bool AddLine(std::string_view line);

    std::string m_folder;
    std::unordered_map<std::u32string, Entry> m_entries;
    std::unordered_set<char32_t> m_starts;
    mutable std::map<std::string, std::shared_ptr<Sprite>> m_pictures;
};

}  // namespace engine::ui
