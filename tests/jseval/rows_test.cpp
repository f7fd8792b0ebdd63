// Many runs of a compiled script in one call into the engine, each run
// handing its value over in place: the same values, side effects, failures
// and limits as one run at a time.
#include "outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using JsEvaluator::EvaluationStopped;
using JsEvaluator::JsError;
using JsEvaluator::JsEval;
using JsEvaluator::RunScope;
using JsEvaluator::RunValue;

namespace {

std::unique_ptr<JsEvaluator::BoundScript> CompileGlobal(JsEval& eval, const std::u16string& text) {
    return eval.Compile(text, {u"a", u"b"}, RunScope::Global);
}

// The outcome of each run through RunEach, up to and with the first failure.
std::vector<Outcome> InRows(JsEvaluator::BoundScript& script, const std::vector<double>& values) {
    std::vector<Outcome> outcomes;
    try {
        script.RunEach(values, [&](const RunValue& value) {
            outcomes.push_back(Result(RunValueText(value)));
        });
    } catch (const JsError& error) {
        outcomes.push_back(Failure(error.Description()));
    }
    return outcomes;
}

// The same, one run at a time.
std::vector<Outcome> OneByOne(JsEvaluator::BoundScript& script, const std::vector<double>& values) {
    std::vector<Outcome> outcomes;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        outcomes.push_back(OutcomeOf([&] {
            return RunValueText(script.RunToValue(std::vector{values[i], values[i + 1]}));
        }));
        if (outcomes.back().failed)
            break;
    }
    return outcomes;
}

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
        const auto script = CompileGlobal(eval, c.text);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->RunsInRows(), c.inRows);
    }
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
        JsEval single;
        const auto inRows = CompileGlobal(rows, text);
        const auto oneByOne = CompileGlobal(single, text);
        ASSERT_TRUE(inRows->RunsInRows());
        EXPECT_EQ(InRows(*inRows, values), OneByOne(*oneByOne, values));
        EXPECT_EQ(rows.Eval(u"log"), single.Eval(u"log"));
    }
}

// The time limit holds for each run, not for the call that makes them.
TEST(RowsTest, EachRunHasTheTimeLimitOfItsOwn) {
    JsEval eval;
    eval.SetLimits({std::chrono::milliseconds(300), std::size_t{1} << 30});
    const auto script = CompileGlobal(eval, u"const end = Date.now() + 100;"
                                            u" while (a == 9 || Date.now() < end) {} a");
    ASSERT_TRUE(script->RunsInRows());
    const std::vector<double> values{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 9, 0, 7, 0};
    std::vector<double> given;
    try {
        script->RunEach(values, [&](const RunValue& value) { given.push_back(value.number); });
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
        JsEval single;
        // Made by an earlier evaluation, the change is in place before the loop starts.
        rows.Eval(change + u" 0");
        single.Eval(change + u" 0");
        const auto inRows = CompileGlobal(rows, u"a * b");
        const auto oneByOne = CompileGlobal(single, u"a * b");
        ASSERT_TRUE(inRows->RunsInRows());
        EXPECT_EQ(InRows(*inRows, values), OneByOne(*oneByOne, values));
    }
}

} // namespace
