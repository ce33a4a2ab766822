/*
 * Checks the conversion between timestamps in seconds and DateTime, using a fake clock where the
 * current time matters, then the counting and cutting of UTF-8 names in UTF-16 units, and the list
 * of language codes.
 */
#include <gtest/gtest.h>

#include "core/ConstPlayerPrefsKeys.h"
#include "core/TimeUtils.h"
#include "engine/Clock.h"
#include "engine/Utf16.h"

namespace {

TEST(TimeUtilsTest, SecondsToAPastTimestampAreNegative) {
    engine::ScopedFakeClock clock(1000.25);
    EXPECT_DOUBLE_EQ(TimeUtils::Now(), 1000.25);
    // The result is the timestamp minus now: 900 - 1000.25 = -100.25.
    EXPECT_DOUBLE_EQ(TimeUtils::GetSecondsToTimestamp(900), -100.25);
    EXPECT_DOUBLE_EQ(TimeUtils::GetSecondsToTimestamp(1060.25), 60);
    clock->Advance(0.5);
    EXPECT_DOUBLE_EQ(TimeUtils::Now(), 1000.75) << "each read takes the clock afresh";
}

TEST(TimeUtilsTest, ZeroIsTheEpochAndBack) {
    DateTime epoch = TimeUtils::GetDateTimeFromTimestamp(0);
    EXPECT_EQ(epoch.ToString(true), "1970-01-01 00:00:00.000");
    EXPECT_EQ(epoch.kind(), DateTime::Kind::Utc);
    EXPECT_EQ(TimeUtils::GetTimestampFromDateTime(DateTime(1970, 1, 1)), 0);
}

TEST(TimeUtilsTest, WholeSecondsRoundTripAndMillisecondsRound) {
    // Whole seconds are exact in a double, so plain equality holds. The values include a day
    // before the epoch and one too large for a signed 32-bit count.
    for (double t : {1.0, 86399.0, 1766448000.0, 1766534399.0, -86400.0, 4102444800.0})
        EXPECT_EQ(TimeUtils::GetTimestampFromDateTime(TimeUtils::GetDateTimeFromTimestamp(t)), t);
    // 3661 seconds are 1 h 1 min 1 s. The remaining 0.0006 s is 0.6 ms and rounds up to 1 ms;
    // cutting it off would give .000.
    DateTime d = TimeUtils::GetDateTimeFromTimestamp(1766448000.0 + 3661.0006);
    EXPECT_EQ(d.ToString(true), "2025-12-23 01:01:01.001");
    // A local date is read by its fields, as if it were UTC.
    DateTime local(2025, 12, 23, 0, 0, 0, 0, DateTime::Kind::Local);
    EXPECT_EQ(TimeUtils::GetTimestampFromDateTime(local), 1766448000.0);
}

TEST(TimeUtilsTest, TimestampsBeyondTheCalendarAreHeldAtItsEnds) {
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(1e300).Year(), 9999);
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(-1e300).Year(), 1);
    // NaN compares false with both limits, so a range check alone does not settle it; it must end
    // at the first year.
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(std::numeric_limits<double>::quiet_NaN()).Year(),
              1);
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(std::numeric_limits<double>::infinity()).Year(),
              9999);
}

TEST(TextTest, Utf16LengthsOfNames) {
    struct Case {
        const char* text;
        // Letters such as those of "Мурка" take two bytes but one unit each. The emoji takes four
        // bytes and two units, so "Cat" with it gives 3 + 2 = 5.
        std::size_t units;
    } cases[] = {
        {"", 0},         {"Rex", 3}, {"Мурка", 5}, {"Żółw", 4}, {"Cat\xF0\x9F\x90\xB1", 5},
        {"\xFF", 1},      // a stray byte counts as one unit, never crashes
        {"\xF0\x9F", 2},  // a cut-off sequence: each byte one unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Utf16Length(c.text), c.units) << c.text;
    // "ab" uses two of the three units and the emoji needs two more, so it is left out whole.
    EXPECT_EQ(engine::Utf16Truncate("ab\xF0\x9F\x90\xB1", 3), "ab") << "never half an emoji";
    std::string name = "Rex\xF0\x9F\x90\xB1";
    // Removes all four bytes of the last character, since dropping one byte would leave broken
    // UTF-8.
    engine::Utf8PopBack(name);
    EXPECT_EQ(name, "Rex");
}

TEST(TextTest, LanguagesInSettingsOrder) {
    const auto& l = ConstPlayerPrefsKeys::Languages;
    // The order is compared as well as the codes, so moving or adding a language fails here.
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.end()),
              (std::vector<std::string>{"EN", "ES", "DE", "UA", "RU", "PL"}));
    EXPECT_EQ(std::find(l.begin(), l.end(), "en"), l.end()) << "codes are compared exactly";
}

}  // namespace
