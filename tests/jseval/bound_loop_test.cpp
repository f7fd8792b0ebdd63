// Many runs of one script in one call into the engine, each run as the
// global scope's single run of it would be.
#include "outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

using JsEvaluator::JsEval;
using JsEvaluator::RunScope;
using JsEvaluator::RunValue;
using namespace std::chrono_literals;

namespace {

// What each run gave, a number written as the engine writes it.
std::vector<Outcome> Outcomes(const std::vector<RunValue>& values) {
    static JsEval writer;
    static const auto write = writer.Compile(u"String(v)", {u"v"});
    std::vector<Outcome> outcomes;
    for (const RunValue& value : values)
        outcomes.push_back(
            Result(value.isNumber ? write->Run(std::span(&value.number, 1)) : value.text));
    return outcomes;
}

TEST(BoundLoopTest, GivesEachRunsValueAsItsOwnRunWould) {
    // The script hands its value over as the last thing it does; a single
    // run in the global scope ends with the value itself.
    struct Case {
        std::u16string body;
        std::u16string value;
        std::vector<double> values;
    };
    const Case cases[] = {
        {u"var u = a * 2; let z = u + b; ", u"z", {1, 2, -0.5, 4, 1e300, 1e300, 0, -0.0}},
        {u"n = (globalThis.n | 0) + 1; ", u"n * a", {1, 1, 2, 2, 3, 3}},
        {u"const s = 'text' + a; ", u"b > 1 ? s : a + b", {1, 1, 2, 2, 3, 3}},
        {u"var u = a;\n  if (b == 3) null.p; ", u"u", {1, 1, 2, 2, 3, 3, 4, 4}},
        {u"'\U0001F600'; var u = a; ",
         u"b == 2 ? { toString() { throw new RangeError('t' + u) } } : u",
         {1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.body + c.value));
        JsEval single;
        JsEval looped;
        // The same columns in both: the value stands where "R = (" would end.
        const auto script =
            single.Compile(c.body + u"     " + c.value, {u"a", u"b"}, RunScope::Global);
        const auto loop =
            looped.CompileLoop(c.body + u"R = (" + c.value + u")", {u"a", u"b"}, u"R");
        ASSERT_NE(script, nullptr);
        ASSERT_NE(loop, nullptr);
        std::vector<Outcome> expected;
        for (std::size_t k = 0; k < c.values.size(); k += 2) {
            expected.push_back(OutcomeOf([&] { return script->Run(std::span(&c.values[k], 2)); }));
            if (expected.back().failed)
                break;
        }
        std::vector<RunValue> values;
        std::vector<Outcome> outcomes;
        std::size_t next = 0;
        // After a value that is no number, the next call goes on from there.
        while (next < c.values.size() / 2) {
            const std::size_t before = values.size();
            try {
                loop->Run(std::span(c.values).subspan(next * 2), values);
            } catch (const JsEvaluator::JsError& error) {
                outcomes = Outcomes(values);
                outcomes.push_back(Failure(error.Description()));
                break;
            }
            ASSERT_GT(values.size(), before);
            next = values.size();
            outcomes = Outcomes(values);
        }
        EXPECT_EQ(outcomes, expected);
        EXPECT_EQ(looped.Eval(u"globalThis.n"), single.Eval(u"globalThis.n"));
    }
}

TEST(BoundLoopTest, KeepsTheSignOfZeroAndTheNumbersAsTheyAre) {
    JsEval eval;
    const auto loop = eval.CompileLoop(u"R = a * b", {u"a", u"b"}, u"R");
    ASSERT_NE(loop, nullptr);
    std::vector<RunValue> values;
    loop->Run(std::vector<double>{-0.0, 1, 0.1, 3, 5e-324, 1, 1e308, 10}, values);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_TRUE(std::signbit(values[0].number));
    EXPECT_EQ(values[1].number, 0.1 * 3);
    EXPECT_EQ(values[2].number, 5e-324);
    EXPECT_TRUE(std::isinf(values[3].number));
    EXPECT_THROW(loop->Run(std::vector<double>{1}, values), std::invalid_argument);
}

TEST(BoundLoopTest, RefusesWhatHasNoGlobalForm) {
    JsEval eval;
    EXPECT_EQ(eval.CompileLoop(u"R = this", {u"a"}, u"R"), nullptr);
    EXPECT_EQ(eval.CompileLoop(u"function f() {} R = f()", {u"a"}, u"R"), nullptr);
    EXPECT_EQ(eval.CompileLoop(u"R = (1+)", {u"a"}, u"R"), nullptr);
}

// Each run has the time limit to itself, as it would have alone, and a
// stop ends the runs at the one it meets.
TEST(BoundLoopTest, EachRunHasItsOwnLimitsAndAStopEndsTheRuns) {
    JsEval eval;
    eval.SetLimits({400ms, std::size_t{1} << 30});
    const auto loop = eval.CompileLoop(
        u"const until = Date.now() + a; while (Date.now() < until) {} R = a", {u"a"}, u"R");
    ASSERT_NE(loop, nullptr);
    std::vector<RunValue> values;
    loop->Run(std::vector<double>{150, 150, 150, 150}, values);
    EXPECT_EQ(values.size(), 4u);

    values.clear();
    EXPECT_EQ(OutcomeOf([&] {
                  loop->Run(std::vector<double>{10, 1e9, 10}, values);
                  return std::u16string();
              }),
              Failure(u"Error: evaluation stopped after 0.4 s"));
    EXPECT_EQ(values.size(), 1u);

    values.clear();
    eval.RequestStop();
    EXPECT_THROW(loop->Run(std::vector<double>{10, 10}, values), JsEvaluator::EvaluationStopped);
    EXPECT_TRUE(values.empty());
    eval.ClearStopRequest();
}

} // namespace
