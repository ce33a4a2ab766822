#include "ui/UIPrefs.h"

#include <map>
#include <stdexcept>

#include "core/ConstPlayerPrefsKeys.h"

// The settings of the running game, with the values a new player starts with. The store that
// travels inside the game save takes this table's place once it exists; only this file
// changes then.
namespace {
struct Settings {
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
};

Settings NewPlayerSettings() {
    Settings s;
    s.bools[ConstPlayerPrefsKeys::MusicOn] = true;
    s.bools[ConstPlayerPrefsKeys::SoundOn] = true;
    s.bools[ConstPlayerPrefsKeys::NotificationOn] = true;
    s.strings[ConstPlayerPrefsKeys::LanguageValue] = ConstPlayerPrefsKeys::Languages.front();
    return s;
}

Settings& Current() {
    static Settings settings = NewPlayerSettings();
    return settings;
}
}  // namespace

bool UIPrefs::GetBool(const std::string& key) {
    auto it = Current().bools.find(key);
    // Only the three switches are read, and every store holds them.
    if (it == Current().bools.end()) throw std::logic_error("[Prefs] No bool value for: " + key);
    return it->second;
}

void UIPrefs::SetBool(const std::string& key, bool value) {
    Current().bools[key] = value;
}

std::string UIPrefs::GetString(const std::string& key) {
    auto it = Current().strings.find(key);
    return it == Current().strings.end() ? std::string() : it->second;
}

void UIPrefs::SetString(const std::string& key, const std::string& value) {
    Current().strings[key] = value;
}

void UIPrefs::Reset() {
    Current() = NewPlayerSettings();
}
