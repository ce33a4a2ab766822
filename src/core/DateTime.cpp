/*
 * Keeps a date-time as one count of milliseconds from 1970 and works out the calendar fields on
 * request. Ymd takes the day part and MsOfDay the rest, both through FloorDiv, so times before
 * 1970 also split correctly. Values are clamped to years 1 to 9999 when built. The kind is carried
 * along but converts nothing and plays no part in comparisons.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
using namespace std::chrono;

constexpr std::int64_t kMinMs = -62135596800000;  // 0001-01-01 00:00:00.000
constexpr std::int64_t kMaxMs = 253402300799999;  // 9999-12-31 23:59:59.999
constexpr std::int64_t kDayMs = 86400000;

// Rounds down where plain division rounds towards zero. For -1 ms, -1 / 86400000 is 0 with a
// remainder, so the result becomes -1: the day is 1969-12-31 and MsOfDay gives 86399999, which is
// 23:59:59.999.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

year_month_day Ymd(std::int64_t ms) {
    return year_month_day(sys_days(days(FloorDiv(ms, kDayMs))));
}
std::int64_t MsOfDay(std::int64_t ms) {
    return ms - FloorDiv(ms, kDayMs) * kDayMs;
}
}  // namespace

const DateTime DateTime::MinValue = DateTime::FromUnixMilliseconds(kMinMs, Kind::Unspecified);
const DateTime DateTime::MaxValue = DateTime::FromUnixMilliseconds(kMaxMs, Kind::Unspecified);

DateTime::DateTime(int y, int mo, int d, int h, int mi, int s, int ms, Kind kind) : m_kind(kind) {
    // The month must be 1 to 12. A day past the month's end rolls over: 30 February 2023 becomes 2
    // March.
    sys_days day = sys_days(year(y) / month(unsigned(mo)) / unsigned(d));
    m_ms = std::int64_t(day.time_since_epoch().count()) * kDayMs +
           ((std::int64_t(h) * 60 + mi) * 60 + s) * 1000 + ms;
    m_ms = std::clamp(m_ms, kMinMs, kMaxMs);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, Kind kind) {
    DateTime t;
    t.m_ms = std::clamp(ms, kMinMs, kMaxMs);
    t.m_kind = kind;
    return t;
}

int DateTime::Year() const {
    return int(Ymd(m_ms).year());
}
int DateTime::Month() const {
    return int(unsigned(Ymd(m_ms).month()));
}
int DateTime::Day() const {
    return int(unsigned(Ymd(m_ms).day()));
}
int DateTime::Hour() const {
    return int(MsOfDay(m_ms) / 3600000);
}
int DateTime::Minute() const {
    // For 3725000 ms into the day, 3725000 / 60000 is 62 and 62 % 60 is 2; with hour 1 and second
    // 5 that reads 01:02:05.
    return int(MsOfDay(m_ms) / 60000 % 60);
}
int DateTime::Second() const {
    return int(MsOfDay(m_ms) / 1000 % 60);
}
int DateTime::Millisecond() const {
    return int(MsOfDay(m_ms) % 1000);
}

DateTime DateTime::Date() const {
    return FromUnixMilliseconds(m_ms - MsOfDay(m_ms), m_kind);
}

// Stops at the limits: one day after 9999-12-31 12:00 gives 23:59:59.999 of that same day.
DateTime DateTime::AddDays(int days) const {
    return FromUnixMilliseconds(m_ms + std::int64_t(days) * kDayMs, m_kind);
}

std::string DateTime::ToString(bool withMilliseconds) const {
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(),
                          Hour(), Minute(), Second());
    if (withMilliseconds)
        std::snprintf(buf + n, sizeof buf - std::size_t(n), ".%03d", Millisecond());
    return buf;
}

std::string DateTime::ToDefaultString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(),
                  Minute(), Second());
    return buf;
}
