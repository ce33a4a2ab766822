/*
 * Keeps settings in three fixed tables of parallel key and value arrays, searched linearly. A
 * setter gets an index from SlotForSet, writes the key if the slot is new, then puts the value at
 * the same index; lookups go through Find. The tables are separate, so one name can hold both an
 * int and a bool. Nothing here removes a key, which keeps the used slots contiguous, and
 * IsWellFormed checks that rule on the key arrays.
 */
#include "persistence/Prefs.h"

#include <algorithm>

#include "core/ConstPlayerPrefsKeys.h"
#include "engine/Log.h"

namespace {

using Keys = Prefs::Slots<std::optional<std::string>>;

// The slot of `key`, or -1; the search covers as many slots as the table has keys.
int Find(const Keys& keys, std::string_view key, std::size_t& used) {
    // The count is both the search bound and, for SlotForSet, the next free index: keys in slots 0
    // to 2 give 3.
    used = std::size_t(
        std::count_if(keys.begin(), keys.end(), [](const auto& k) { return k.has_value(); }));
    // This relies on there being no gaps: keys in slots 0 and 2 give a bound of 2, so slot 2 would
    // not be searched.
    for (std::size_t i = 0; i < used; ++i)
        if (keys[i] && *keys[i] == key) return int(i);
    return -1;
}

// The slot to write `key` to: its own, else the next free one; -1 when the table is full.
int SlotForSet(Keys& keys, std::string_view key) {
    std::size_t used = 0;
    int slot = Find(keys, key, used);
    if (slot >= 0) return slot;
    // An existing key has already returned above, so a full table still accepts new values for the
    // keys it holds.
    if (used >= Prefs::kSlots) {
        engine::Log::Error("[Prefs] No free slot for: " + std::string(key));
        return -1;
    }
    // The slot has no key yet; the caller must write one, or the next new key would get the same
    // slot.
    return int(used);
}

bool Has(const Keys& keys, std::string_view key) {
    std::size_t used = 0;
    return Find(keys, key, used) >= 0;
}

bool CheckKeys(const Keys& keys, const char* table, std::string& reason) {
    // In a full table this is the end, so the gap check below runs over an empty range and passes.
    auto firstFree = std::find_if(keys.begin(), keys.end(), [](const auto& k) { return !k; });
    if (std::any_of(firstFree, keys.end(), [](const auto& k) { return k.has_value(); })) {
        reason = std::string("the settings table ") + table + " has a key after an empty slot";
        return false;
    }
    for (auto i = keys.begin(); i != firstFree; ++i) {
        // Only the slots before this one are searched, so a repeated key is caught at its second
        // place.
        if (std::find(keys.begin(), i, *i) != i) {
            reason =
                std::string("the settings table ") + table + " holds the key \"" + **i + "\" twice";
            return false;
        }
    }
    return true;
}

}  // namespace

Prefs::Prefs() {
    SetBool(ConstPlayerPrefsKeys::MusicOn, true);
    SetBool(ConstPlayerPrefsKeys::SoundOn, true);
    SetBool(ConstPlayerPrefsKeys::NotificationOn, true);
    SetString(ConstPlayerPrefsKeys::LanguageValue, ConstPlayerPrefsKeys::Languages[0]);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    int slot = SlotForSet(intKeys, key);
    if (slot < 0) return;
    if (!intKeys[std::size_t(slot)]) intKeys[std::size_t(slot)] = std::string(key);
    intValues[std::size_t(slot)] = value;
}

std::int32_t Prefs::GetInt(std::string_view key) const {
    std::size_t used = 0;
    int slot = Find(intKeys, key, used);
    // A stored 0 and an absent key read alike; HasInt tells them apart.
    return slot < 0 ? 0 : intValues[std::size_t(slot)];
}

bool Prefs::HasInt(std::string_view key) const {
    return Has(intKeys, key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    int slot = SlotForSet(stringKeys, key);
    if (slot < 0) return;
    // The key is written again only when the slot is new; the value reuses its memory.
    if (!stringKeys[std::size_t(slot)]) stringKeys[std::size_t(slot)] = std::string(key);
    auto& stored = stringValues[std::size_t(slot)];
    if (stored)
        stored->assign(value);
    else
        stored = std::string(value);
}

std::string Prefs::GetString(std::string_view key) const {
    std::size_t used = 0;
    int slot = Find(stringKeys, key, used);
    if (slot < 0) return "";
    // A key may stand without a value: it reads as empty, though HasString answers true.
    return stringValues[std::size_t(slot)].value_or("");
}

bool Prefs::HasString(std::string_view key) const {
    return Has(stringKeys, key);
}

void Prefs::SetBool(std::string_view key, bool value) {
    int slot = SlotForSet(boolKeys, key);
    if (slot < 0) return;
    if (!boolKeys[std::size_t(slot)]) boolKeys[std::size_t(slot)] = std::string(key);
    boolValues[std::size_t(slot)] = value;
}

bool Prefs::GetBool(std::string_view key) const {
    std::size_t used = 0;
    int slot = Find(boolKeys, key, used);
    // A stored false returns here, without the error logged for an absent key.
    if (slot >= 0) return boolValues[std::size_t(slot)];
    engine::Log::Error("[Prefs] No bool value for: " + std::string(key));
    return false;
}

bool Prefs::HasBool(std::string_view key) const {
    return Has(boolKeys, key);
}

bool Prefs::IsWellFormed(std::string& reason) const {
    // The first table that fails ends the check and sets the reason; on success the reason is left
    // untouched.
    return CheckKeys(intKeys, "intKeys", reason) && CheckKeys(stringKeys, "stringKeys", reason) &&
           CheckKeys(boolKeys, "boolKeys", reason);
}
