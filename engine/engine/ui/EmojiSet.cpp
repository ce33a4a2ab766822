#include "engine/ui/EmojiSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/FontLibrary.h"

namespace engine::ui {

namespace {
EmojiSet::Source g_source;
std::unique_ptr<EmojiSet> g_shared;
bool g_sharedLoaded = false;

// A picture's name is a plain file name of the set's folder, never a path out of it.
bool IsPictureName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// A sequence of ASCII letters alone is text, never a picture (labels of plain ASCII do not look
// at the set at all).
bool PlainAscii(std::u32string_view key) {
    return std::all_of(key.begin(), key.end(), [](char32_t c) { return c < 0x80; });
}

bool ParseSequence(std::string_view hex, std::u32string& sequence) {
    std::size_t start = 0;
    while (start <= hex.size()) {
        std::size_t end = std::min(hex.find('-', start), hex.size());
        std::string_view part = hex.substr(start, end - start);
        if (part.empty() || part.size() > 6) return false;
        char32_t value = 0;
        for (char c : part) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return false;
            value = value * 16 + char32_t(digit);
        }
        if (value > 0x10FFFF) return false;
        sequence.push_back(value);
        start = end + 1;
    }
    return !sequence.empty();
}
}  // namespace

void EmojiSet::SetSource(Source source) {
    g_source = std::move(source);
    g_shared.reset();
    g_sharedLoaded = false;
}

const EmojiSet* EmojiSet::Shared() {
    if (!g_sharedLoaded) {
        g_sharedLoaded = true;
        if (!g_source.mapFile.empty()) g_shared = Load(g_source);
    }
    return g_shared.get();
}

std::unique_ptr<EmojiSet> EmojiSet::Load(const Source& source) {
    auto set = std::make_unique<EmojiSet>();
    set->m_folder = FontLibrary::PathOf(source.folder);
    std::string path = FontLibrary::PathOf(source.mapFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Emoji map could not be read: " + path);
        return set;
    }
    std::string line;
    int number = 0, bad = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (!set->AddLine(line) && bad++ == 0)
            Log::Warning("Emoji map " + path + ":" + std::to_string(number) +
                         ": not a sequence and a picture name; such lines are skipped");
    }
    return set;
}

bool EmojiSet::AddLine(std::string_view line) {
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::u32string sequence;
    std::string_view name = line.substr(space + 1);
    if (!ParseSequence(line.substr(0, space), sequence) || !IsPictureName(name)) return false;
    // Unicode lists a symbol that is a letter by default with the selector that makes it a
    // picture; alone and without that selector it stays a letter.
    bool textByDefault = sequence.size() == 2 && sequence[1] == kVariationEmoji;
    std::u32string key = WithoutEmojiSelectors(sequence);
    if (key.empty() || PlainAscii(key)) return false;
    m_starts.insert(key.front());
    m_entries.insert_or_assign(std::move(key), Entry{std::string(name), textByDefault});
    return true;
}

std::u32string EmojiSet::WithoutEmojiSelectors(std::u32string_view sequence) {
    std::u32string key;
    key.reserve(sequence.size());
    for (char32_t c : sequence)
        if (c != kVariationEmoji) key.push_back(c);
    return key;
}

const EmojiSet::Entry* EmojiSet::Find(std::u32string_view sequence) const {
    auto it = m_entries.find(std::u32string(sequence));
    return it == m_entries.end() ? nullptr : &it->second;
}

std::shared_ptr<Sprite> EmojiSet::Picture(const Entry& entry) const {
    auto it = m_pictures.find(entry.file);
    if (it != m_pictures.end()) return it->second;
    // A picture that cannot be read is tried once; its emoji then falls back to the font.
    std::shared_ptr<Sprite> picture = Sprite::Load(m_folder + "/" + entry.file + ".svg");
    m_pictures.emplace(entry.file, picture);
    return picture;
}

}  // namespace engine::ui
