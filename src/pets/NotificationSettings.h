#pragma once
#include <string>

// The settings the notification scheduler reads and writes: the notification switch and the
// ids of the pending notifications. They belong to the game's settings store, which travels in
// the game save; until that store is in the game they are kept here for the run.
class NotificationSettings {
public:
    static bool HasBool(const std::string& key);
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    // Back to a new store's values: notifications on, no ids (tests).
    static void Reset();
};
