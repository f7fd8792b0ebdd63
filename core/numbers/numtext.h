#pragma once

#include <string>
#include <string_view>

// printf-style formatting in the "C" locale, whatever the process locale, with
// the exponents of %e and %g widened to at least three digits (1e+009).
std::string CALC_Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether c is one of the ASCII digits 0 to 9, whatever the locale.
inline bool CALC_IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text the engine writes for a number: the shortest that reads back as
// the same double ("0.1", "1e-7", "-0" for negative zero).
std::string CALC_ShortestNumber(double v);
