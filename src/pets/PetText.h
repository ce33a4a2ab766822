#pragma once
#include <string>

// Numbers in the pets' log lines and debug texts. A save may hold any double, so these never
// convert a value that is not a number, or lies beyond the integers, into an integer.
class PetText {
public:
    // The value truncated toward zero, without a fraction: "10800", "-3", "NaN", "Infinity".
    static std::string WholeNumber(double value);
    // The shortest decimal text that reads back as the same double: "1766448000.25".
    static std::string Decimal(double value);
};
