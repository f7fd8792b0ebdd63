/*
 * Checks the exact text of numbers in the output formats, under the C locale and a comma-decimal
 * one. The parameterized test walks one table of values, format indexes and texts per locale, so a
 * decimal comma leaking in from the process shows as a mismatch. Separate tests cover the longest
 * fixed output and indexes out of range.
 */
#include "formats.h"
#include "locale_fixture.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace {

struct FormatCase {
    double value;
    int formatIndex;
    const char* text;
};

// Formats 4 to 6 round to an integer first, halves away from zero: 12.5 becomes 13, then 0xd and
// octal 15. Hex and octal show negatives as 64-bit two's complement, so -2.5 becomes -3 and ends
// in fd.
const FormatCase FORMAT_CASES[] = {
    {12.5, 0, "12.5"},
    {12.5, 1, "12.50000000"},
    {12.5, 2, "1.25000000e+001"},
    {12.5, 3, "0x1.90000000p+3"},
    {12.5, 4, "13"},
    {12.5, 5, "0xd"},
    {12.5, 6, "15"},
    {-2.5, 0, "-2.5"},
    {-2.5, 1, "-2.50000000"},
    {-2.5, 2, "-2.50000000e+000"},
    {-2.5, 3, "-0x1.40000000p+1"},
    {-2.5, 4, "-3"},
    {-2.5, 5, "0xfffffffffffffffd"},
    {-2.5, 6, "1777777777777777777775"},
    {1.0 / 3, 0, "0.33333333"},
    {1.0 / 3, 1, "0.33333333"},
    {1.0 / 3, 2, "3.33333333e-001"},
    {1.0 / 3, 3, "0x1.55555555p-2"},
    {1.0 / 3, 4, "0"},
    {1.0 / 3, 5, "0"},
    {1.0 / 3, 6, "0"},
    {0.0, 5, "0"},
    {-1.0, 5, "0xffffffffffffffff"},
    {-1.0, 6, "1777777777777777777777"},
    {1e9, 0, "1e+009"},
    {0.01, 0, "0.01"},
    {5e-7, 0, "5e-007"},
    {2.5, 0, "2.5"},
    {2.5, 4, "3"},
    {0.5, 4, "1"},
    {1024.0, 3, "0x1.00000000p+10"},
    {0.25, 3, "0x1.00000000p-2"},
    {1e100, 2, "1.00000000e+100"},
    {9007199254740993.0, 4, "9007199254740992"},
    {-0.0, 0, "-0"},
    {HUGE_VAL, 0, "inf"},
    {-HUGE_VAL, 2, "-inf"},
    {NAN, 1, "nan"},
};

} // namespace

class FormatValueTest : public ProcessLocaleTest {};

TEST_P(FormatValueTest, EveryFormatWritesTheCRuntimeText) {
    for (const FormatCase& c : FORMAT_CASES) {
        SCOPED_TRACE(std::string(CALC_FORMATS[c.formatIndex]) + " of " + std::to_string(c.value));
        EXPECT_EQ(CALC_FormatValue(c.value, c.formatIndex), c.text);
    }
}

TEST_P(FormatValueTest, LargestDoubleInFixedNotationStaysShort) {
    const std::string text = CALC_FormatValue(DBL_MAX, 1);
    // DBL_MAX has 309 digits before the point; the point and eight decimals add 9.
    EXPECT_EQ(text.size(), 309u + 9u);
    EXPECT_EQ(text.substr(0, 6), "179769");
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatValueTest, PROCESS_LOCALES, LocaleTestName);

TEST(FormatsTest, UnknownIndexIsRejected) {
    EXPECT_THROW(CALC_FormatValue(1.0, -1), std::out_of_range);
    // FORMAT_COUNT is one past the last index, so both ends of the range are tried.
    EXPECT_THROW(CALC_FormatValue(1.0, FORMAT_COUNT), std::out_of_range);
}
