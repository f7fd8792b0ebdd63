// Programs prepared from templates: each run reads as its full text, in
// whatever form the engine chose.
#include "outcome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using JsEvaluator::JsEval;
using JsEvaluator::Program;
using JsEvaluator::ProgramForm;
using JsEvaluator::RunValue;

namespace {

// From fastest to slowest. Tests pass each one as the fastest form allowed, so the same
// expectations are checked against the slower forms too.
constexpr ProgramForm EVERY_FORM[] = {ProgramForm::Rows, ProgramForm::Shared, ProgramForm::Prepared,
                                      ProgramForm::FullScript};

TEST(ProgramTest, RunsWithFreshDeclarationsAndTheGivenNumbers) {
    for (const ProgramForm fastest : EVERY_FORM) {
        JsEval eval;
        eval.SetFastestFormForTesting(fastest);
        // A second run would fail with a redeclaration if `let k`, `const G` or `class P` outlived
        // the first. For 0.25 and -4, `k + z * two` is 1 - 1 = 0, and the strings follow it.
        const auto program = eval.Prepare(
            Bound({u"one", u"two"}, u"let k = 1; const G = 9.81; class P {};"
                                    u" var u = one; let z = u; k + z * two + typeof P + G"));
        EXPECT_EQ(RunText(*program, {0.25, -4}), u"0function9.81");
        EXPECT_EQ(RunText(*program, {2, 3}), u"7function9.81");
        EXPECT_EQ(RunText(*program, {-100000, 12345.5}), u"-1234549999function9.81");
    }
}

// A number comes as it is, sign of zero and all; anything else as the text
// Eval gives, and a failure as the full text's.
TEST(ProgramTest, GivesNumbersAsTheyAre) {
    for (const ProgramForm fastest : EVERY_FORM) {
        JsEval eval;
        eval.SetFastestFormForTesting(fastest);
        const auto program = eval.Prepare(
            Bound({u"a", u"b"},
                  u"var v = a * b; if (v > 10) null.p; v === 0 ? v : v > 5 ? 'big ' + v : v"));
        // The fills must live until Run returns, since the span it gets looks into them.
        const auto value = [&](double a, double b) {
            const Fills fills({a, b});
            return program->Run(*fills);
        };
        // The full script gives its value as text, so the number flag is not required there.
        EXPECT_TRUE(value(-1, 0).isNumber || fastest == ProgramForm::FullScript);
        // The product is -0, which passes `v === 0` and is returned as it is; String() writes it
        // as "0".
        EXPECT_EQ(RunValueText(value(-1, 0)), u"0");
        EXPECT_EQ(RunValueText(value(0.1, 3)), u"0.30000000000000004");
        EXPECT_EQ(RunValueText(value(5e-324, 1)), u"5e-324");
        EXPECT_EQ(value(2, 3).text, u"big 6");
        // 16 is above 10, so `null.p` throws. The column is that of the full text: each
        // declaration takes 6 + 23 + 1 = 30 characters with its hole written out, and `null`
        // follows 27 characters into the script, so 60 + 27 + 1 = 88.
        EXPECT_EQ(OutcomeOf([&] { return value(4, 4).text; }),
                  Failure(u"TypeError: null has no properties\n@1:88"));
    }
    JsEval eval;
    const auto program = eval.Prepare(Bound({u"a"}, u"[1 / a, typeof a].join()"));
    EXPECT_EQ(program->Form(), ProgramForm::Rows);
    EXPECT_EQ(RunText(*program, {-0.0}), u"-Infinity,number");
}

TEST(ProgramTest, HolesAreOutOfReach) {
    JsEval eval;
    // The two vars are keys of the top-level `this`, yet not properties of `globalThis`, which is
    // what `this` means in the plain function called here.
    const auto program = eval.Prepare({{u"var a = ", u", b = ",
                                        u"; [Object.keys(this).length, 'a' in globalThis, typeof a,"
                                        u" (function () { return typeof this.a })()].join()"}});
    EXPECT_EQ(RunText(*program, {1, 2}), u"2,false,number,undefined");
}

TEST(ProgramTest, EveryRunGetsItsOwnNumbers) {
    JsEval eval;
    const auto program =
        eval.Prepare(Bound({u"a", u"b"}, u"var u = a * 2; b = b + 1; [u, b].join()"));
    // The script changes its own `b`, so the repeated run must start from 4 again; a value carried
    // over would give 6.
    EXPECT_EQ(RunText(*program, {3, 4}), u"6,5");
    EXPECT_EQ(RunText(*program, {3, 4}), u"6,5");
    EXPECT_EQ(eval.Eval(u"typeof b"), u"undefined");
}

// A hole's text that no bound number can stand for, a short one or a name,
// makes that run its full text.
TEST(ProgramTest, TextsOfEveryKindRunAsTheirFullTexts) {
    JsEval eval;
    const auto program = eval.Prepare({{u"var a=", u";\n[typeof a, a].join()"}});
    ASSERT_EQ(program->Form(), ProgramForm::Rows);
    // The text decides and not the number beside it: `nan` is an unknown name even though its
    // value is NaN. Its column is 7, right after the six characters of `var a=`.
    const struct {
        double value;
        const char16_t* text;
        Outcome outcome;
    } cases[] = {
        {0.5, u"0.5000000000", Result(u"number,0.5")},
        {0.5, u"0.5", Result(u"number,0.5")},
        {-0.0, u"-0", Result(u"number,0")},
        {1e-7, u"1e-7", Result(u"number,1e-7")},
        {NAN, u"nan", Failure(u"ReferenceError: nan is not defined\n@1:7")},
        {INFINITY, u"Infinity", Result(u"number,Infinity")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        const JsEvaluator::HoleFill fill{c.value, c.text};
        EXPECT_EQ(OutcomeOf([&] { return RunValueText(program->Run({&fill, 1})); }), c.outcome);
    }
}

// Runs go on after a failing one unless asked to stop there; the failure
// comes with the full text's description.
TEST(ProgramTest, RunEachStopsAtAFailureOnlyWhenAsked) {
    JsEval eval;
    const auto program = eval.Prepare(Bound({u"a"}, u"if (a == 2) missing(a); a * 10"));
    ASSERT_EQ(program->Form(), ProgramForm::Rows);
    // One hole and three numbers make three runs.
    const Fills fills({1, 2, 3});
    for (const bool stopAtFailure : {true, false}) {
        std::vector<Outcome> outcomes;
        program->RunEach(*fills, stopAtFailure, [&](const JsEvaluator::RunOutcome& outcome) {
            outcomes.push_back(outcome.failed ? Failure(outcome.failure)
                                              : Result(RunValueText(outcome.value)));
        });
        // The failing second run is reported in both modes; stopping only leaves out the third.
        // The column is 30 characters of declaration, 12 of `if (a == 2) `, plus 1.
        std::vector<Outcome> expected{Result(u"10"),
                                      Failure(u"ReferenceError: missing is not defined\n@1:43")};
        if (!stopAtFailure)
            expected.push_back(Result(u"30"));
        EXPECT_EQ(outcomes, expected);
    }
}

TEST(ProgramTest, FailuresAreThoseOfTheFullText) {
    JsEval eval;
    const auto program = eval.Prepare({{u"var a = ", u", b = ", u";\nnull.p"}});
    EXPECT_EQ(OutcomeOf([&] {
                  return RunText(*program, {1, 2});
              }),
              OutcomeOf([&] {
                  // The numbers are spelled as HoleText writes them, so that both texts have the
                  // same length and the places in the failure agree.
                  return eval.Eval(u"var a = 1.00000000000000000e+00, b = "
                                   u"2.00000000000000000e+00;\nnull.p");
              }));
    const auto broken = eval.Prepare(Bound({u"a"}, u"1+)"));
    // Prepare does not throw for a script that cannot be compiled; the syntax error comes with the
    // run.
    EXPECT_EQ(broken->Form(), ProgramForm::FullScript);
    EXPECT_EQ(OutcomeOf([&] { return RunText(*broken, {1}); }),
              Failure(u"SyntaxError: expected expression, got ')'\n@1:33"));
    // One number for two holes is a caller's mistake, reported by a standard exception and not as
    // a script failure.
    const Fills one({1});
    EXPECT_THROW(program->Run(*one), std::invalid_argument);
}

TEST(ProgramTest, OutlivesItsEvaluator) {
    std::unique_ptr<Program> program;
    {
        JsEval eval;
        program = eval.Prepare(Bound({u"a", u"b"}, u"function f(v) { return v * v }; f(a) + b"));
    }
    EXPECT_EQ(RunText(*program, {3, 1}), u"10");
}

TEST(ProgramTest, CompileFailureTellsWithoutRunning) {
    JsEval eval;
    // A script that compiles gives a false value. The assignment would create the global `ran`, so
    // its absence below proves that nothing was run.
    EXPECT_FALSE(eval.CompileFailure(u"ran = true"));
    EXPECT_TRUE(eval.CompileFailure(u"1+)"));
    EXPECT_EQ(eval.Eval(u"typeof ran"), u"undefined");
}

} // namespace
