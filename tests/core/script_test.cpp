/*
 * Checks the text built from a library and an expression, with and without a point's coordinates,
 * and the number a script then sees for a coordinate. Coordinates are written with ten decimals,
 * so CALC_PreludeValue must give the double that this text reads back as, not the one passed in.
 * The tests are repeated for the process locales with the same expected texts.
 */
#include "locale_fixture.h"
#include "script.h"

#include <cmath>

class ScriptTest : public ProcessLocaleTest {};

TEST_P(ScriptTest, SimpleModeIsLibrarySemicolonExpression) {
    EXPECT_EQ(CALC_Script(u"", u"1+1"), u";1+1");
    EXPECT_EQ(CALC_Script(u"const g = 9.81", u"g*2"), u"const g = 9.81;g*2");
    EXPECT_EQ(CALC_Script(u"", u""), u";");
}

TEST_P(ScriptTest, GridPointDeclaresXAndYBeforeTheExpression) {
    struct Case {
        double x, y;
        std::u16string_view script;
    };
    // Rounding to ten decimals keeps the sign of a vanishing number: -1e-12 becomes -0.0000000000,
    // while 4e-11 becomes plain zero.
    const Case cases[] = {
        {0.25, -3, u"function f(a){return a*a};var x=0.2500000000; var y=-3.0000000000;f(x)+y"},
        {100000, 1.0 / 3,
         u"function f(a){return a*a};var x=100000.0000000000; var y=0.3333333333;f(x)+y"},
        {-1e-12, 4e-11,
         u"function f(a){return a*a};var x=-0.0000000000; var y=0.0000000000;f(x)+y"},
        {1e-10, 0.00000000005,
         u"function f(a){return a*a};var x=0.0000000001; var y=0.0000000001;f(x)+y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CALC_Script(u"function f(a){return a*a}", u"f(x)+y", c.x, c.y), c.script);
}

TEST_P(ScriptTest, PreludeValueIsTheDoubleTheTextDenotes) {
    EXPECT_EQ(CALC_PreludeValue(0.25), 0.25);
    EXPECT_EQ(CALC_PreludeValue(0.3), 0.3);
    EXPECT_EQ(CALC_PreludeValue(1.0 / 3), 0.3333333333);
    // Eleven nines after the point round up into the whole part.
    EXPECT_EQ(CALC_PreludeValue(-99999.99999999999), -100000.0);
    EXPECT_EQ(CALC_PreludeValue(4e-11), 0.0);
    const double negativeZero = CALC_PreludeValue(-1e-12);
    EXPECT_EQ(negativeZero, 0.0);
    EXPECT_TRUE(std::signbit(negativeZero));
}

INSTANTIATE_TEST_SUITE_P(Locales, ScriptTest, PROCESS_LOCALES, LocaleTestName);
