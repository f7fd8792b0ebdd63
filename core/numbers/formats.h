#pragma once

#include <string>

// The entries of the number-format list; 0 to 3 format the double, 4 to 6 the
// double rounded to a signed 64-bit integer.
constexpr int FORMAT_COUNT = 7;
constexpr int FIRST_INTEGER_FORMAT = 4;
extern const char* const CALC_FORMATS[FORMAT_COUNT];

inline bool CALC_IsIntegerFormat(int formatIndex) {
    return formatIndex >= FIRST_INTEGER_FORMAT;
}

// The value in the format of the given entry (0 to 6).
std::string CALC_FormatValue(double value, int formatIndex);
