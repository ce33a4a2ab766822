/*
 * Turns doubles into text, naming the non-finite ones before any conversion.
 */
#include "pets/PetText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
// Magnitudes below this convert to a 64-bit integer exactly.
constexpr double kInt64Safe = 9.0e18;

const char* NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}
}  // namespace

std::string PetText::WholeNumber(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    const double whole = std::trunc(value);
    // The integer also drops the sign of a negative zero: -0.5 gives "0".
    if (std::fabs(whole) < kInt64Safe) return std::to_string(std::int64_t(whole));
    // The largest double has 309 digits, so sign and terminator still fit.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

std::string PetText::Decimal(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the end pointer sets the length.
    return std::string(buf, result.ptr);
}
