/*
 * Converts between timestamps in seconds and date-times in whole milliseconds, with the engine's
 * clock as the source of the present.
 */
#include "core/TimeUtils.h"

#include <cmath>

#include "engine/Clock.h"

double TimeUtils::Now() {
    return engine::Clock::UnixNow();
}

double TimeUtils::GetSecondsToTimestamp(double timestamp) {
    return timestamp - Now();
}

DateTime TimeUtils::GetDateTimeFromTimestamp(double timestamp) {
    // A corrupt save may hold any double: test the range before converting to an integer.
    double ms = timestamp * 1000.0;
    // The cast below cuts towards zero, so half is added away from zero first: 0.0625 s is 62.5
    // ms, becomes 63.0 and gives 63; -0.0625 s gives -63.
    ms = ms >= 0 ? ms + 0.5 : ms - 0.5;
    // NaN needs its own test because every ordered comparison with it is false, so it would slip
    // past both range checks.
    if (std::isnan(ms) || ms < double(DateTime::MinValue.UnixMilliseconds()))
        return DateTime::FromUnixMilliseconds(DateTime::MinValue.UnixMilliseconds());
    if (ms > double(DateTime::MaxValue.UnixMilliseconds()))
        return DateTime::FromUnixMilliseconds(DateTime::MaxValue.UnixMilliseconds());
    return DateTime::FromUnixMilliseconds(std::int64_t(ms), DateTime::Kind::Utc);
}

double TimeUtils::GetTimestampFromDateTime(const DateTime& dateTime) {
    return double(dateTime.UnixMilliseconds()) / 1000.0;
}
