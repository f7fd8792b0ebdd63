#include "Watchdog.h"
#include "outcome.h"
#include "resident.h"

#include <gtest/gtest.h>

#include <array>

using JsEvaluator::JsEval;
using JsEvaluator::Limits;
using namespace std::chrono_literals;

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(StopTextTest, NamesTheLimitThatWasReached) {
    using JsEvaluator::detail::StopReason;
    using JsEvaluator::detail::StopText;
    const struct {
        StopReason reason;
        Limits limits;
        std::u16string text;
    } cases[] = {
        {StopReason::Time, Limits{}, u"Error: evaluation stopped after 10 s"},
        {StopReason::Memory, Limits{}, u"Error: evaluation stopped: more than 2 GiB of memory"},
        {StopReason::Time, {500ms, kMiB}, u"Error: evaluation stopped after 0.5 s"},
        {StopReason::Time, {1250ms, kMiB}, u"Error: evaluation stopped after 1.25 s"},
        {StopReason::Memory,
         {1s, 200 * kMiB},
         u"Error: evaluation stopped: more than 200 MiB of memory"},
        {StopReason::Memory,
         {1s, 1000},
         u"Error: evaluation stopped: more than 1000 bytes of memory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StopText(c.reason, c.limits), c.text);
}

class LimitsTest : public ::testing::Test {
protected:
    Outcome Evaluate(const std::u16string& script) {
        return OutcomeOf([&] { return eval.Eval(script); });
    }

    JsEval eval;
};

TEST_F(LimitsTest, AnEndlessLoopIsStoppedAfterTheTimeLimit) {
    eval.SetLimits({300ms, 200 * kMiB});
    EXPECT_EQ(Evaluate(u"while (true) {}"), Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
    // Catching cannot swallow the stop.
    EXPECT_EQ(Evaluate(u"for (;;) { try { while (true) {} } catch (e) {} }"),
              Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(eval.Eval(u"let a = 2; a*a"), u"4");
}

TEST_F(LimitsTest, RunawayAllocationIsStoppedAndItsMemoryComesBack) {
    eval.SetLimits({20s, 100 * kMiB});
    const std::size_t before = ResidentBytes();
    EXPECT_EQ(Evaluate(u"var a = []; for (;;) a.push(new Array(1e6).fill(1))"),
              Failure(u"Error: evaluation stopped: more than 100 MiB of memory"));
    if (kResidentSizeIsMeaningful) {
        EXPECT_LT(ResidentBytes(), before + 50 * kMiB);
    }
    EXPECT_EQ(eval.Eval(u"[1, 2, 3].length"), u"3");
}

TEST_F(LimitsTest, RunawayRecursionEndsInTheEnginesError) {
    eval.SetLimits({300ms, 200 * kMiB});
    const Outcome outcome = Evaluate(u"function r(n) { return r(n + 1) + 1 }\nr(0)");
    ASSERT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.text.substr(0, 33), u"InternalError: too much recursion");
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
}

TEST_F(LimitsTest, ABoundScriptIsStoppedLikeAnEvaluation) {
    eval.SetLimits({300ms, 200 * kMiB});
    const auto script =
        eval.Compile(u"function spin(v) { while (v > 0) {} return v }; spin(a)", {u"a"});
    EXPECT_EQ(OutcomeOf([&] { return script->Run(std::array{1.0}); }),
              Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(script->Run(std::array{-1.0}), u"-1");
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
}

TEST_F(LimitsTest, EveryEvaluationGetsTheWholeTime) {
    eval.SetLimits({300ms, 200 * kMiB});
    // Six evaluations of 100 ms each: only a single one counts.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(eval.Eval(u"const end = Date.now() + 100; while (Date.now() < end) {} 'done'"),
                  u"done");
}

} // namespace
