/*
 * Checks sweeps, which Prepare makes from a prelude and a body that reads `x` and `y`. Each Run
 * takes one pair of numbers and gives the result as text.
 */
#include "outcome.h"

#include <gtest/gtest.h>

#include <cmath>

using JsEvaluator::JsEval;

namespace {

TEST(PreparedSweepTest, RunsEachPointWithFreshDeclarations) {
    JsEval eval;
    const auto sweep = eval.Prepare(u"let k = 1; const G = 9.81; class P {}",
                                    u"let z = x; k + z * y + typeof P + G");
    ASSERT_NE(sweep, nullptr);
    // `z * y` is -1, so the sum is 0 before the strings are appended. A second run would fail on
    // `let k` if declarations were kept.
    EXPECT_EQ(sweep->Run(0.25, -4), u"0function9.81");
    EXPECT_EQ(sweep->Run(2, 3), u"7function9.81");
    EXPECT_EQ(sweep->Run(-100000, 12345.5), u"-1234549999function9.81");
}

TEST(PreparedSweepTest, KeepsTheSignOfZero) {
    JsEval eval;
    // Negative zero prints as "0", so only the division shows its sign.
    const auto sweep = eval.Prepare(u"", u"[1 / x, 1 / y].join()");
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Run(-0.0, 0.0), u"-Infinity,Infinity");
}

TEST(PreparedSweepTest, RefusesPositionsNoPreludeCanWrite) {
    JsEval eval;
    const auto sweep = eval.Prepare(u"", u"x + y");
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(OutcomeOf([&] { return sweep->Run(NAN, 0); }).failed);
    EXPECT_TRUE(OutcomeOf([&] { return sweep->Run(0, -INFINITY); }).failed);
    // A refused position leaves the sweep usable.
    EXPECT_EQ(sweep->Run(1, 2), u"3");
}

TEST(PreparedSweepTest, OutlivesItsEvaluator) {
    // Declared outside the block so that the evaluator is destroyed before the run.
    std::unique_ptr<JsEvaluator::PreparedSweep> sweep;
    {
        JsEval eval;
        sweep = eval.Prepare(u"function f(a) { return a * a }", u"f(x) + y");
    }
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Run(3, 1), u"10");
}

} // namespace
