/*
 * Runs FormatText over a table of formats and values, to show that placeholders are looked for
 * only in the format and that anything without a matching value stays as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/TextFormat.h"

namespace {

TEST(TextFormatTest, EachPlaceholderIsFilledOnceFromTheFormat) {
    struct Case {
        const char* format;
        std::vector<std::string> values;
        const char* expected;
    };
    // In the first row value 0 contains "{2}", which a second pass would replace with the date.
    // Doubled braces are no escape: "{{0}}" keeps the outer pair and fills the inner one, giving
    // "{a}".
    const std::vector<Case> cases = {
        {"({0}, {1}, {2})",
         {"Tom{2}", "is {0} hungry", "12/23/2025"},
         "(Tom{2}, is {0} hungry, 12/23/2025)"},
        {"BREED: {0}", {"{0}{0}"}, "BREED: {0}{0}"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"{3} has no value; {x}, {}, { 0} and {-1} are no placeholders",
         {"a"},
         "{3} has no value; {x}, {}, { 0} and {-1} are no placeholders"},
        {"{{0}} and an open {", {"a"}, "{a} and an open {"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        // The views point into the strings of the case, which outlive the call.
        const std::vector<std::string_view> values(c.values.begin(), c.values.end());
        const std::string out = FormatText(c.format, values);
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

}  // namespace
