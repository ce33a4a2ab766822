/*
 * Two records are equal when they have the same number of entries, equal in the same order; a null
 * entry matches only another null.
 */
#include "room/ImprovableItemsData.h"

#include <algorithm>

bool ImprovableItemsData::operator==(const ImprovableItemsData& other) const {
    return std::equal(improvableItems.begin(), improvableItems.end(), other.improvableItems.begin(),
                      other.improvableItems.end(),
                      [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
                          return a && b ? *a == *b : a == b;
                      });
}
