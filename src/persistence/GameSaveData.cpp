/*
 * Compares two saves by their records' content; a record missing from just one makes them differ.
 */
#include "persistence/GameSaveData.h"

namespace {
template <typename T>
bool SameRecord(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return a && b ? *a == *b : a == b;
}
}  // namespace

bool GameSaveData::operator==(const GameSaveData& other) const {
    return SameRecord(playerData, other.playerData) && SameRecord(prefs, other.prefs);
}
