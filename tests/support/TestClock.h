#pragma once

// The moment the tests' fake wall clock starts at, unless a test needs another.
namespace testclock {

constexpr double kMidnight = 1766448000.0;       // 2025-12-23 00:00 UTC
constexpr double kNoon = kMidnight + 12 * 3600;  // 2025-12-23 12:00 UTC

}  // namespace testclock
