#pragma once
#include <string>

// The interface's one door to the player's settings (sound, music, notifications, language):
// every read and write of a setting by the views goes through here, so that the settings
// store kept in the game save is reached from a single place.
class UIPrefs {
public:
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    // The empty string when the key was never set.
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    // Back to the values of a new player (tests and a fresh start).
    static void Reset();
};
