/*
 * Checks printf-style formatting that keeps the decimal point and three-digit exponents whatever
 * the process locale. The tests run once per locale of the fixture, and one of them makes sure
 * that formatting does not change that locale.
 */
#include "locale_fixture.h"
#include "numtext.h"

#include <clocale>
#include <cstdio>
#include <string>

class SprintfTest : public ProcessLocaleTest {};

TEST_P(SprintfTest, WritesCNumbersWithThreeDigitExponents) {
    EXPECT_EQ(CALC_Sprintf("%g", 1e9), "1e+009");
    EXPECT_EQ(CALC_Sprintf("%g", 5e-7), "5e-007");
    EXPECT_EQ(CALC_Sprintf("%.8e", 12.5), "1.25000000e+001");
    EXPECT_EQ(CALC_Sprintf("%E", 1e-9), "1.000000E-009");
    EXPECT_EQ(CALC_Sprintf("%.3e|%g", 1e100, 1e-300), "1.000e+100|1e-300");
    EXPECT_EQ(CALC_Sprintf("%g and %g", 2e10, 3e-10), "2e+010 and 3e-010");
    EXPECT_EQ(CALC_Sprintf("%.8a", 12.5), "0x1.90000000p+3");
    EXPECT_EQ(CALC_Sprintf("%.4f", 3.5), "3.5000");
    // Text from %s is not a number, so its exponent-like tail keeps two digits.
    EXPECT_EQ(CALC_Sprintf("%s", "xe+12"), "xe+12");
    EXPECT_EQ(CALC_Sprintf("%d items", 7), "7 items");
}

TEST_P(SprintfTest, WritesLongOutputWhole) {
    const std::string text = CALC_Sprintf("%.8f", 1e300);
    // 1e300 has 301 digits before the point; the point and eight decimals add 9.
    ASSERT_EQ(text.size(), 301u + 9u);
    EXPECT_EQ(text.substr(0, 2), "10");
    EXPECT_EQ(text.substr(text.size() - 9), ".00000000");
}

TEST_P(SprintfTest, LeavesTheProcessLocaleAlone) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.1f", 3.5);
    CALC_Sprintf("%.1f", 3.5);
    char after[16];
    std::snprintf(after, sizeof after, "%.1f", 3.5);
    EXPECT_STREQ(after, expected);
    // Shows that the locale in force does write a comma, without which the comparison above would
    // prove little.
    EXPECT_STREQ(expected, GetParam()[0] == 'C' ? "3.5" : "3,5");
}

INSTANTIATE_TEST_SUITE_P(Locales, SprintfTest, PROCESS_LOCALES, LocaleTestName);
