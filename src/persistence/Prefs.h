#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's own settings store, kept inside the game save: three independent tables (ints,
// strings, bools), each a pair of parallel arrays of 100 slots. Used slots are always the first
// ones and are never freed, so the store's file form stays stable from save to save. A key
// beyond the 100th of a table is not stored: the table stays as it was and an error is logged.
class Prefs {
public:
    static constexpr std::size_t kSlots = 100;
    template <typename T>
    using Slots = std::array<T, kSlots>;

    // A store with the defaults: music, sound and notifications on, language "EN".
    Prefs();
    // A store with every slot empty, as the save reader fills it.
    struct Empty {};
    explicit Prefs(Empty) {}

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key) const;  // 0 when absent
    bool HasInt(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key) const;  // "" when absent
    bool HasString(std::string_view key) const;
    void SetBool(std::string_view key, bool value);
    // An absent key is a caller's mistake: it logs "[Prefs] No bool value for: " + key and
    // answers false.
    bool GetBool(std::string_view key) const;
    bool HasBool(std::string_view key) const;

    // Whether the key arrays keep the store's rules: used slots first, no key twice.
    bool IsWellFormed(std::string& reason) const;

    Slots<std::optional<std::string>> intKeys;
    Slots<std::int32_t> intValues{};
    Slots<std::optional<std::string>> stringKeys;
    Slots<std::optional<std::string>> stringValues;
    Slots<std::optional<std::string>> boolKeys;
    Slots<bool> boolValues{};

    bool operator==(const Prefs&) const = default;
};
