/*
 * Checks scripts compiled once and then run many times with numbers bound to named parameters.
 * RunWith hands two doubles to a compiled script in the order the names were given to Compile, and
 * most checks read the text that comes back. The tests also compare such runs with RunToValue and
 * with a plain Eval of equivalent text.
 */
#include "outcome.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

using JsEvaluator::JsEval;

namespace {

std::u16string RunWith(JsEvaluator::BoundScript& script, double a, double b) {
    const std::array values{a, b};
    return script.Run(values);
}

TEST(BoundScriptTest, RunsWithFreshDeclarationsAndTheGivenNumbers) {
    JsEval eval;
    // Run again in one shared scope, let, const and class would fail as redeclarations. The first
    // run adds 1 + 0.25 * -4 = 0, and from typeof P on the plus joins text.
    const auto script = eval.Compile(u"let k = 1; const G = 9.81; class P {}; var u = one; let z = "
                                     u"u; k + z * two + typeof P + G",
                                     {u"one", u"two"});
    EXPECT_EQ(RunWith(*script, 0.25, -4), u"0function9.81");
    EXPECT_EQ(RunWith(*script, 2, 3), u"7function9.81");
    EXPECT_EQ(RunWith(*script, -100000, 12345.5), u"-1234549999function9.81");
}

TEST(BoundScriptTest, KeepsTheSignOfZero) {
    JsEval eval;
    // JavaScript writes -0 as "0", so only the division makes the sign visible in text.
    const auto script = eval.Compile(u"[1 / a, 1 / b].join()", {u"a", u"b"});
    EXPECT_EQ(RunWith(*script, -0.0, 0.0), u"-Infinity,Infinity");
}

// A number comes as it is, sign of zero and all; anything else as the text
// Run gives, and a failure as Run's.
TEST(BoundScriptTest, GivesNumbersAsTheyAre) {
    JsEval eval;
    for (const auto scope : {JsEvaluator::RunScope::Fresh, JsEvaluator::RunScope::Global}) {
        const auto script =
            eval.Compile(u"var v = a * b; if (v > 10) null.p; v === 0 ? v : v > 5 ? 'big ' + v : v",
                         {u"a", u"b"}, scope);
        ASSERT_NE(script, nullptr);
        // The product picks the path: 0.3 comes back as a number, 6 as the text "big 6", and 16
        // fails at null.p. Since -0 === 0 holds, -1 * 0 returns v itself with its sign.
        const auto value = [&](double a, double b) { return script->RunToValue(std::array{a, b}); };
        EXPECT_TRUE(value(-1, 0).isNumber && std::signbit(value(-1, 0).number));
        EXPECT_EQ(value(0.1, 3).number, 0.1 * 3);
        EXPECT_EQ(value(5e-324, 1).number, 5e-324);
        EXPECT_FALSE(value(2, 3).isNumber);
        EXPECT_EQ(value(2, 3).text, RunWith(*script, 2, 3));
        EXPECT_EQ(OutcomeOf([&] { return value(4, 4).text; }),
                  OutcomeOf([&] { return RunWith(*script, 4, 4); }));
    }
}

TEST(BoundScriptTest, BoundNamesAreOutOfReach) {
    JsEval eval;
    // The parameters resolve as plain names, yet they are properties neither of the top-level this
    // nor of the global, which is what this means inside a non-strict function.
    const auto script = eval.Compile(u"[Object.keys(this).length, 'a' in globalThis, typeof a,"
                                     u" (function () { return typeof this.a })()].join()",
                                     {u"a", u"b"});
    EXPECT_EQ(RunWith(*script, 1, 2), u"0,false,number,undefined");
}

TEST(BoundScriptTest, EveryRunGetsItsOwnNumbers) {
    JsEval eval;
    const auto script = eval.Compile(u"var u = a * 2; b = b + 1; [u, b].join()", {u"a", u"b"});
    EXPECT_EQ(RunWith(*script, 3, 4), u"6,5");
    // The script assigns to b, so a value kept from the first run would give 6 here instead of 5.
    EXPECT_EQ(RunWith(*script, 3, 4), u"6,5");
    EXPECT_EQ(eval.Eval(u"typeof b"), u"undefined");
}

TEST(BoundScriptTest, FailuresAreThoseOfTheSameText) {
    JsEval eval;
    const std::u16string text = u"var a = 1, b = 2;\nnull.p";
    // The one-letter names take up the same columns as the digits 1 and 2, so positions in the two
    // failure texts can be equal.
    const auto script = eval.Compile(u"var a = v, b = w;\nnull.p", {u"v", u"w"});
    EXPECT_EQ(OutcomeOf([&] { return RunWith(*script, 1, 2); }),
              OutcomeOf([&] { return eval.Eval(text); }));
    EXPECT_THROW(eval.Compile(u"1+)", {u"a"}), JsEvaluator::JsError);
    // Two names were bound, so a single number is refused.
    EXPECT_THROW(script->Run(std::array{1.0}), std::invalid_argument);
}

TEST(BoundScriptTest, OutlivesItsEvaluator) {
    std::unique_ptr<JsEvaluator::BoundScript> script;
    {
        JsEval eval;
        script = eval.Compile(u"function f(v) { return v * v }; f(a) + b", {u"a", u"b"});
    }
    // The evaluator is already destroyed here, so the script must hold on to whatever it needs to
    // run.
    EXPECT_EQ(RunWith(*script, 3, 1), u"10");
}

TEST(BoundScriptTest, CompileFailureTellsWithoutRunning) {
    JsEval eval;
    EXPECT_FALSE(eval.CompileFailure(u"ran = true"));
    EXPECT_TRUE(eval.CompileFailure(u"1+)"));
    EXPECT_EQ(eval.Eval(u"typeof ran"), u"undefined");
}

} // namespace
