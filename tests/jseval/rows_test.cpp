// Many runs of a compiled script in one call into the engine, each run
// handing its value over in place: the same values, side effects, failures
// and limits as one run at a time.
#include "outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using JsEvaluator::EvaluationStopped;
using JsEvaluator::JsEval;
using JsEvaluator::Program;
using JsEvaluator::ProgramForm;
using JsEvaluator::RunOutcome;

namespace {

std::unique_ptr<Program> Prepare(JsEval& eval, const std::u16string& text) {
    return eval.Prepare(Bound({u"a", u"b"}, text));
}

// The outcome of each run through RunEach, up to and with the first failure.
std::vector<Outcome> Outcomes(Program& program, const std::vector<double>& values) {
    std::vector<Outcome> outcomes;
    const Fills fills(values);
    program.RunEach(*fills, true, [&](const RunOutcome& outcome) {
        outcomes.push_back(outcome.failed ? Failure(outcome.failure)
                                          : Result(RunValueText(outcome.value)));
    });
    return outcomes;
}

// An evaluator whose programs run one call per run.
struct OneByOne : JsEval {
    OneByOne() { SetFastestFormForTesting(ProgramForm::Shared); }
};

// Where the last statement is an expression statement that can be put, in
// place, to the left of `instanceof`: in parentheses where a blank stands
// before it, else only where its operators bind at least as tightly.
TEST(RowsTest, ScriptsEndingInAnExpressionRunInRows) {
    struct Case {
        const char16_t* text;
        bool inRows;
    };
    const Case cases[] = {
        {u"a * b", true},
        {u"Math.sin(a) ** 2 + b", true},
        {u"let k = a;k * b;", true},
        {u"let k = a; k > 0 ? k : b // the larger", true},
        {u"let k = a;k > 0 ? k : b", false}, // no room for a parenthesis
        {u"a > 0 ? a : b", false},
        {u" a > 0 ? a : b", true},
        {u" (a, b)", true},
        {u" k = a, k + b", true},
        {u"a\n(b)", true}, // one statement: a call
        {u"function f(v) { return v * 2 } f(a) + b", true},
        {u"if (a) 1; else 2", false},
        {u"a * b; let q = 1", false},
        {u"a * b;;", false},
        {u"{ a * b }", false},
    };
    JsEval eval;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Prepare(eval, c.text)->Form(),
                  c.inRows ? ProgramForm::Rows : ProgramForm::Shared);
    }
}

// A blank before a statement that gives a var its hole's number may move to
// the expression after it: nothing ever names that statement's place.
TEST(RowsTest, ABlankBeforeAHolesVarMakesRoom) {
    JsEval eval;
    const auto moved = eval.Prepare({{u"var a=", u"; var b=", u";a > 0 ? a : b.p.q"}});
    EXPECT_EQ(moved->Form(), ProgramForm::Rows);
    const std::vector<double> values{1, 0.5, -2, 3};
    OneByOne single;
    EXPECT_EQ(Outcomes(*moved, values),
              Outcomes(*single.Prepare({{u"var a=", u"; var b=", u";a > 0 ? a : b.p.q"}}), values));
    EXPECT_EQ(eval.Prepare({{u"var a=", u"; var b=", u";1;a > 0 ? a : b"}})->Form(),
              ProgramForm::Shared);
}

// Each run's side effects come in the runs' order, a value that is not a
// number is made text as its run ends, and the first failure comes after
// the values of the runs before it, with its own text.
TEST(RowsTest, RunsGiveWhatEachRunGivesOnItsOwn) {
    const std::u16string texts[] = {
        u"globalThis.log = (globalThis.log || '') + a; a == 2 ? { toString() { log += 't';"
        u" return 'two' } } : a * b",
        u"globalThis.log = (globalThis.log || '') + a; a == 3 ? missing(b) : -0 * a",
        u"globalThis.log = (globalThis.log || '') + a; a == 2 ? { toString() { throw new"
        u" RangeError('no text') } } : a",
    };
    const std::vector<double> values{1, 0.5, 2, 0.25, 4, -1, 3, 2, 5, 5};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(Utf8(text));
        JsEval rows;
        OneByOne single;
        const auto inRows = Prepare(rows, text);
        ASSERT_EQ(inRows->Form(), ProgramForm::Rows);
        EXPECT_EQ(Outcomes(*inRows, values), Outcomes(*Prepare(single, text), values));
        EXPECT_EQ(rows.Eval(u"log"), single.Eval(u"log"));
    }
}

// The time limit holds for each run, not for the call that makes them.
TEST(RowsTest, EachRunHasTheTimeLimitOfItsOwn) {
    JsEval eval;
    eval.SetLimits({std::chrono::milliseconds(300), std::size_t{1} << 30});
    const auto program = Prepare(eval, u"const end = Date.now() + 100;"
                                       u" while (a == 9 || Date.now() < end) {} a");
    ASSERT_EQ(program->Form(), ProgramForm::Rows);
    const Fills fills({1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 9, 0, 7, 0});
    std::vector<double> given;
    try {
        program->RunEach(*fills, true,
                         [&](const RunOutcome& outcome) { given.push_back(outcome.value.number); });
        ADD_FAILURE() << "the endless run went on";
    } catch (const EvaluationStopped& stopped) {
        EXPECT_EQ(stopped.Description(), u"Error: evaluation stopped after 0.3 s");
    }
    EXPECT_EQ(given, (std::vector<double>{1, 2, 3, 4, 5}));
}

// The loop around the runs reads nothing a script can redefine: the count of
// its values, the values themselves, and the hand-over.
TEST(RowsTest, TheLoopTrustsNothingAScriptCanChange) {
    const std::u16string typedArray = u"Object.getPrototypeOf(Float64Array.prototype)";
    const std::u16string changes[] = {
        u"Object.defineProperty(" + typedArray +
            u", 'length', { get() { return 1e6 }, configurable: true });",
        u"Object.defineProperty(" + typedArray +
            u", 'length', { get() { return 0 }, configurable: true });",
        u"Object.defineProperty(Object.prototype, Symbol.hasInstance,"
        u" { value() { return true }, configurable: true });",
        u"Array.prototype[Symbol.iterator] = " + typedArray +
            u"[Symbol.iterator] = function () { throw 1 };",
        u"Object.defineProperty(Array.prototype, '2', { get() { return 1e6 }, set() {},"
        u" configurable: true });",
        u"Object.defineProperty(Object.prototype, '0', { get() { return new Float64Array(9) },"
        u" set() {}, configurable: true });",
        u"Object.defineProperty(Float64Array, Symbol.species, { get() { throw 2 } });",
    };
    const std::vector<double> values{1, 0.5, 2, 0.25, 4, -1};
    for (const std::u16string& change : changes) {
        SCOPED_TRACE(Utf8(change));
        JsEval rows;
        OneByOne single;
        // Made by an earlier evaluation, the change is in place before the loop starts.
        rows.Eval(change + u" 0");
        single.Eval(change + u" 0");
        const auto inRows = Prepare(rows, u"a * b");
        ASSERT_EQ(inRows->Form(), ProgramForm::Rows);
        EXPECT_EQ(Outcomes(*inRows, values), Outcomes(*Prepare(single, u"a * b"), values));
    }
}

} // namespace
