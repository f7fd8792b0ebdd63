/*
 * Checks what CALC_Simple and CALC_ReportFailure hand back, with every CALC_Simple case run on one
 * shared evaluator. An outcome holds either the text of the result or the description of the
 * failure, and one table drives each side.
 */
#include "JsEval.h"
#include "calc.h"
#include "narrow_text.h"
#include "shared_evaluator.h"

#include <gtest/gtest.h>

#include <string>

using JsEvaluator::JsError;

TEST(ReportFailureTest, IsTheDescriptionOrError) {
    EXPECT_EQ(CALC_ReportFailure(JsError(u"TypeError: a is null\nf@:1:10")),
              u"TypeError: a is null\nf@:1:10");
    EXPECT_EQ(CALC_ReportFailure(JsError(u"")), u"Error");
}

TEST(SimpleTest, NumbersAreFormattedAndOtherResultsShownAsTheyAre) {
    struct Case {
        std::u16string library;
        std::u16string expression;
        int formatIndex;
        std::u16string text;
    };
    // Numbers and strings that read as numbers go through the format: -2.5 at index 4 becomes -3,
    // away from zero, 12.5 at index 5 becomes 13, written 0xd, and '1,000' becomes 1000. '12px'
    // keeps its text.
    const Case cases[] = {
        {u"", u"1+1", 0, u"2"},
        {u"", u"2.5", 0, u"2.5"},
        {u"", u"2.5", 4, u"3"},
        {u"", u"-2.5", 4, u"-3"},
        {u"", u"1/3", 2, u"3.33333333e-001"},
        {u"", u"1e9", 0, u"1e+009"},
        {u"", u"12.5", 5, u"0xd"},
        {u"", u"1/0", 0, u"inf"},
        {u"", u"'1,000'", 0, u"1000"},
        {u"", u"true", 0, u"true"},
        {u"", u"'12px'", 4, u"12px"},
        {u"", u"", 0, u"undefined"},
        {u"function f(a){return a*a}", u"f(3)", 0, u"9"},
        {u"const g = 9.81", u"g*2", 1, u"19.62000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.library + u";" + c.expression));
        const SimpleOutcome outcome =
            CALC_Simple(SharedEvaluator(), c.library, c.expression, c.formatIndex);
        // The message is evaluated only when the assertion fails, so error() is read only where
        // there is no value.
        ASSERT_TRUE(outcome) << Narrow(outcome.error());
        EXPECT_EQ(*outcome, c.text);
    }
}

TEST(SimpleTest, FailureGivesItsDescription) {
    struct Case {
        std::u16string library;
        std::u16string expression;
        std::u16string start;
    };
    const Case cases[] = {
        {u"", u"throw new Error('boom')", u"Error: boom"},
        {u"", u"1+", u"SyntaxError: "},
        {u"function f(", u"1", u"SyntaxError: "},
        {u"", u"undefinedName", u"ReferenceError: undefinedName is not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.expression));
        const SimpleOutcome outcome = CALC_Simple(SharedEvaluator(), c.library, c.expression, 0);
        ASSERT_FALSE(outcome) << Narrow(*outcome);
        // Only the start is compared. A description shorter than the start is taken whole and
        // fails the comparison.
        EXPECT_EQ(outcome.error().substr(0, c.start.size()), c.start);
    }
}
