/*
 * Checks how a script's result text is read as a number: which texts count, what value they give,
 * and what is left when they do not. Two tables drive the main tests, one pairing texts with their
 * exact doubles, the other listing texts to be refused. ParseResultTest repeats each test for the
 * process locales, and the expectations stay the same, so point and comma must keep their meaning
 * in each.
 */
#include "locale_fixture.h"
#include "narrow_text.h"
#include "result_text.h"

#include <cmath>
#include <string>

namespace {

struct NumberCase {
    std::u16string_view text;
    double value;
};

// Commas in the whole part are dropped without regard to group length, so "12,34" is 1234 and
// "1,,0" is 10. Underflow gives zero and is still a number.
const NumberCase NUMBER_CASES[] = {
    {u"42", 42},
    {u"  42 ", 42},
    {u" \t\n\v\f\r42\r\n", 42},
    {u"-0.5", -0.5},
    {u"+3", 3},
    {u"1e+21", 1e21},
    {u"1E5", 1e5},
    {u"-.5e1", -5},
    {u"1,000", 1000},
    {u"1,000,000.25", 1000000.25},
    {u"12,34", 1234},
    {u"1,,0", 10},
    {u"1,", 1},
    {u"5.", 5},
    {u".5", 0.5},
    {u"0.30000000000000004", 0.30000000000000004},
    {u"3.14", 3.14},
    {u"1.7976931348623157e308", 1.7976931348623157e308},
    {u"4.9e-324", 4.9e-324},
    {u"1e-400", 0},
    {u"Infinity", HUGE_VAL},
    {u"-Infinity", -HUGE_VAL},
    {u" Infinity\n", HUGE_VAL},
};

// Overflow is refused, unlike underflow, and so are a comma before the first digit or after the
// point, and spaces or digits outside ASCII. The last text has a null inside: its length is given
// since a null would end it, and the literal is split so that the 2 is not read into the escape.
const std::u16string_view NOT_NUMBERS[] = {
    u"",
    u" \t\r\n",
    u"0x1A",
    u"1e400",
    u"-1e400",
    u"12px",
    u"true",
    u"undefined",
    u"[object Object]",
    u".",
    u"-",
    u"+",
    u"+-1",
    u"- 1",
    u",5",
    u"1.5,0",
    u"1.2.3",
    u"1e",
    u"1e+",
    u"1e5.5",
    u"1 000",
    u"+Infinity",
    u"infinity",
    u"inf",
    u"nan",
    u"-NaN",
    u"\u00a042",
    u"\uff14\uff12",
    u"42\u2009",
    std::u16string_view(u"4\0"
                        "2",
                        3),
};

} // namespace

class ParseResultTest : public ProcessLocaleTest {};

TEST_P(ParseResultTest, ReadsNumbersWithPointAndGroupComma) {
    for (const NumberCase& c : NUMBER_CASES) {
        SCOPED_TRACE(Narrow(c.text));
        const ParsedResult parsed = CALC_ParseResult(c.text);
        EXPECT_TRUE(parsed.isNumber);
        EXPECT_EQ(parsed.value, c.value);
    }
}

TEST_P(ParseResultTest, ReadsNaN) {
    const ParsedResult parsed = CALC_ParseResult(u" NaN ");
    EXPECT_TRUE(parsed.isNumber);
    EXPECT_TRUE(std::isnan(parsed.value));
}

TEST_P(ParseResultTest, TooSmallNegativeIsNegativeZero) {
    const ParsedResult parsed = CALC_ParseResult(u"-1e-400");
    EXPECT_TRUE(parsed.isNumber);
    EXPECT_EQ(parsed.value, 0);
    // Zero and negative zero compare equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(parsed.value));
}

TEST_P(ParseResultTest, AnythingElseIsNotANumberWithValueZero) {
    for (std::u16string_view text : NOT_NUMBERS) {
        SCOPED_TRACE(Narrow(text));
        const ParsedResult parsed = CALC_ParseResult(text);
        EXPECT_FALSE(parsed.isNumber);
        EXPECT_EQ(parsed.value, 0);
        EXPECT_FALSE(std::signbit(parsed.value));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ParseResultTest, PROCESS_LOCALES, LocaleTestName);
