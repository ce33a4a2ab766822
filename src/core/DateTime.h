#pragma once
#include <cstdint>
#include <string>

// A calendar date and time to the millisecond, between years 1 and 9999, as the game's
// timestamps turn into dates (notification fire times, the daily reward's calendar day).
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, Kind kind = Kind::Unspecified);

    static DateTime FromUnixMilliseconds(std::int64_t ms, Kind kind = Kind::Utc);
    static const DateTime MinValue;
    static const DateTime MaxValue;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Kind kind() const { return m_kind; }
    // The same day at 00:00.
    DateTime Date() const;
    DateTime AddDays(int days) const;
    // Milliseconds from 1970-01-01 00:00, reading the fields as UTC.
    std::int64_t UnixMilliseconds() const { return m_ms; }

    // "yyyy-MM-dd HH:mm:ss" (with ".fff" when asked), the form of the game's log lines.
    std::string ToString(bool withMilliseconds = false) const;
    // "MM/dd/yyyy HH:mm:ss", the platform's default text of a date-time (invariant culture).
    std::string ToDefaultString() const;

    auto operator<=>(const DateTime& o) const { return m_ms <=> o.m_ms; }
    bool operator==(const DateTime& o) const { return m_ms == o.m_ms; }

private:
    std::int64_t m_ms = -62135596800000;  // 0001-01-01 00:00
    Kind m_kind = Kind::Unspecified;
};
