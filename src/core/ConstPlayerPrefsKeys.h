#pragma once
#include <array>
#include <string>

// Keys of the settings store and the game's languages.
struct ConstPlayerPrefsKeys {
    static inline const std::string SoundOn = "SoundOnOff";                // bool, default true
    static inline const std::string MusicOn = "MusicOnOff";                // bool, default true
    static inline const std::string NotificationOn = "NotificationOnOff";  // bool, default true
    static inline const std::string LanguageValue = "LanguageValue";       // string, default "EN"

private:
    static inline const std::string en = "EN";
    static inline const std::string es = "ES";
    static inline const std::string de = "DE";
    static inline const std::string ua = "UA";
    static inline const std::string ru = "RU";
    static inline const std::string pl = "PL";

public:
    // In the order the settings view steps through them; the first is the default.
    static inline const std::array<std::string, 6> Languages = {en, es, de, ua, ru, pl};
};
