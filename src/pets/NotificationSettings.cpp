/*
 * Keeps boolean and integer settings in two in-memory maps shared by the whole process, where a
 * missing key reads as false or 0.
 */
#include "pets/NotificationSettings.h"

#include <map>

#include "core/ConstPlayerPrefsKeys.h"

namespace {
struct Store {
    std::map<std::string, bool> bools{{ConstPlayerPrefsKeys::NotificationOn, true}};
    std::map<std::string, int> ints;
};
// Built on the first call, so it is ready even for callers that run during static initialization.
Store& S() {
    static Store store;
    return store;
}
}  // namespace

bool NotificationSettings::HasBool(const std::string& key) {
    return S().bools.count(key) > 0;
}
bool NotificationSettings::GetBool(const std::string& key) {
    auto it = S().bools.find(key);
    return it != S().bools.end() && it->second;
}
void NotificationSettings::SetBool(const std::string& key, bool value) {
    S().bools[key] = value;
}
int NotificationSettings::GetInt(const std::string& key) {
    auto it = S().ints.find(key);
    return it == S().ints.end() ? 0 : it->second;
}
void NotificationSettings::SetInt(const std::string& key, int value) {
    S().ints[key] = value;
}
void NotificationSettings::Reset() {
    // Assigning a new Store also brings back the notification switch, which clearing the maps
    // would lose.
    S() = Store{};
}
