#pragma once
#include "core/DateTime.h"

// Conversions between the wall clock and unix timestamps: seconds since 1970-01-01 00:00 UTC
// as a double with a fraction. Every deadline of the game is one.
struct TimeUtils {
    // The clock now, read afresh on every call, to the clock's full resolution.
    static double Now();
    // The timestamp minus Now(): negative once it has passed (never clamped).
    static double GetSecondsToTimestamp(double timestamp);
    // The UTC date-time of a timestamp, to the millisecond (rounded half away from zero).
    // Timestamps beyond the calendar (or not numbers) give its first or last moment.
    static DateTime GetDateTimeFromTimestamp(double timestamp);
    // Seconds from the epoch to a date-time whose fields are read as UTC, whatever its kind.
    static double GetTimestampFromDateTime(const DateTime& dateTime);
};
