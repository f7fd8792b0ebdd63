/*
 * Turns a double into text with the printf format at a checked index, rounding first for the
 * integer entries so that the argument's type suits the conversion.
 */
#include "formats.h"

#include "numtext.h"

#include <cmath>
#include <stdexcept>

const char* const CALC_FORMATS[FORMAT_COUNT] = {"%.8g", "%.8f",  "%.8e", "%.8a",
                                                "%lld", "%#llx", "%llo"};

std::string CALC_FormatValue(double value, int formatIndex) {
    if (formatIndex < 0 || formatIndex >= FORMAT_COUNT)
        throw std::out_of_range("number format index out of range");
    const char* const format = CALC_FORMATS[formatIndex];
    if (!CALC_IsIntegerFormat(formatIndex))
        return CALC_Sprintf(format, value);
    // Non-finite and out-of-range values give whatever llroundl gives them.
    const long long rounded = std::llroundl(static_cast<long double>(value));
    // Hex and octal print a negative as its 64-bit two's complement: -1 gives 0xffffffffffffffff.
    return CALC_Sprintf(format, rounded);
}
