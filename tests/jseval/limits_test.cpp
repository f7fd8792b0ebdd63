/*
 * Checks that scripts which run too long, take too much memory or are asked to stop end with the
 * right failure, and that the evaluator works afterwards. A test sets limits or requests a stop,
 * runs a script through Evaluate, which turns a thrown JsError into an Outcome, and then usually
 * evaluates something small. A stop by a limit ends with its evaluation, but a stop request
 * refuses further work until ClearStopRequest.
 */
#include "Watchdog.h"
#include "outcome.h"
#include "resident.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

using JsEvaluator::JsEval;
using JsEvaluator::Limits;
using namespace std::chrono_literals;

namespace {

// Typed as size_t so that products such as `2048 * MIB`, which is 2147483648, are not computed in
// int, where they would overflow.
constexpr std::size_t MIB = std::size_t{1} << 20;

TEST(StopTextTest, NamesTheLimitThatWasReached) {
    using JsEvaluator::detail::StopReason;
    using JsEvaluator::detail::StopText;
    // Default limits are 10 s and 2 GiB. Seconds drop trailing zeros, so 1250 ms reads 1.25 s, and
    // a size that is no whole number of MiB, such as 1000, is given in bytes. A requested stop
    // mentions no limit.
    const struct {
        StopReason reason;
        Limits limits;
        std::u16string text;
    } cases[] = {
        {StopReason::Time, Limits{}, u"Error: evaluation stopped after 10 s"},
        {StopReason::Memory, Limits{}, u"Error: evaluation stopped: more than 2 GiB of memory"},
        {StopReason::Time, {500ms, MIB}, u"Error: evaluation stopped after 0.5 s"},
        {StopReason::Time, {1250ms, MIB}, u"Error: evaluation stopped after 1.25 s"},
        {StopReason::Memory,
         {1s, 200 * MIB},
         u"Error: evaluation stopped: more than 200 MiB of memory"},
        {StopReason::Memory,
         {1s, 1000},
         u"Error: evaluation stopped: more than 1000 bytes of memory"},
        {StopReason::Request, {1s, MIB}, u"Error: stopped"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StopText(c.reason, c.limits), c.text);
}

// The test framework builds a new fixture for each test, so limits, pending stop requests and
// globals do not carry over from one to another.
class LimitsTest : public ::testing::Test {
protected:
    Outcome Evaluate(const std::u16string& script) {
        return OutcomeOf([&] { return eval.Eval(script); });
    }

    JsEval eval;
};

TEST_F(LimitsTest, AnEndlessLoopIsStoppedAfterTheTimeLimit) {
    // The loops allocate next to nothing, so only the time limit can end them.
    eval.SetLimits({300ms, 200 * MIB});
    EXPECT_EQ(Evaluate(u"while (true) {}"), Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
    // Catching cannot swallow the stop.
    EXPECT_EQ(Evaluate(u"for (;;) { try { while (true) {} } catch (e) {} }"),
              Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(eval.Eval(u"let a = 2; a*a"), u"4");
}

TEST_F(LimitsTest, RunawayAllocationIsStoppedAndItsMemoryComesBack) {
    // The array keeps each new block of a million elements reachable, so garbage collection cannot
    // help. The generous time limit lets the memory limit come first.
    eval.SetLimits({20s, 100 * MIB});
    const std::size_t before = ResidentBytes();
    EXPECT_EQ(Evaluate(u"var a = []; for (;;) a.push(new Array(1e6).fill(1))"),
              Failure(u"Error: evaluation stopped: more than 100 MiB of memory"));
    if (RESIDENT_SIZE_IS_MEANINGFUL) {
        // Half the memory limit is the margin: if the stopped script's arrays were still held, the
        // growth would be near 100 MiB.
        EXPECT_LT(ResidentBytes(), before + 50 * MIB);
    }
    EXPECT_EQ(eval.Eval(u"[1, 2, 3].length"), u"3");
}

TEST_F(LimitsTest, RunawayRecursionEndsInTheEnginesError) {
    eval.SetLimits({300ms, 200 * MIB});
    const Outcome outcome = Evaluate(u"function r(n) { return r(n + 1) + 1 }\nr(0)");
    ASSERT_TRUE(outcome.failed);
    // Only the 33 characters of the message itself are compared, because the place that follows
    // depends on where the stack ran out.
    EXPECT_EQ(outcome.text.substr(0, 33), u"InternalError: too much recursion");
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
}

TEST_F(LimitsTest, AProgramIsStoppedLikeAnEvaluation) {
    eval.SetLimits({300ms, 200 * MIB});
    // The program takes its limits from the evaluator that prepared it. With 1 the loop never
    // ends; with -1 it is not entered, which shows that the same program can run again after a
    // stop.
    const auto program =
        eval.Prepare(Bound({u"a"}, u"function spin(v) { while (v > 0) {} return v }; spin(a)"));
    EXPECT_EQ(OutcomeOf([&] { return RunText(*program, {1.0}); }),
              Failure(u"Error: evaluation stopped after 0.3 s"));
    EXPECT_EQ(RunText(*program, {-1.0}), u"-1");
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
}

TEST_F(LimitsTest, EveryEvaluationGetsTheWholeTime) {
    // Together the evaluations take about 600 ms, twice the limit, so time that added up across
    // them would end the test in a failure.
    eval.SetLimits({300ms, 200 * MIB});
    // Six evaluations of 100 ms each: only a single one counts.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(eval.Eval(u"const end = Date.now() + 100; while (Date.now() < end) {} 'done'"),
                  u"done");
}

// What stopped an evaluation ends with it: a stop request that finds nothing
// running leaves the engine's own reading of the next script alone.
TEST_F(LimitsTest, AStopEndsWithItsEvaluation) {
    eval.SetLimits({300ms, 200 * MIB});
    EXPECT_EQ(Evaluate(u"while (true) {}"), Failure(u"Error: evaluation stopped after 0.3 s"));
    eval.RequestStop();
    eval.ClearStopRequest();
    EXPECT_TRUE(eval.Inspect(u"var a = 1; a").parses);
    // A reading cut short by a leftover stop would show here as a slower form than Rows.
    EXPECT_EQ(eval.Prepare(Bound({u"a"}, u"var b = a; b"))->Form(), JsEvaluator::ProgramForm::Rows);
}

// Stop requests come from another thread; the time limit is far beyond the
// test's, so only the request can end these scripts.
class StopRequestTest : public LimitsTest {
protected:
    void SetUp() override { eval.SetLimits({600s, 2048 * MIB}); }

    // Evaluates `script` while another thread asks for a stop after a while.
    Outcome EvaluateAndStop(const std::u16string& script) {
        // The script must still be running after 100 ms, or the request stays pending for the next
        // evaluation.
        std::thread requester([this] {
            std::this_thread::sleep_for(100ms);
            eval.RequestStop();
        });
        const Outcome outcome = Evaluate(script);
        // Joining before the return guarantees that the request has been made, so a caller's
        // ClearStopRequest cannot come too early and be undone by it.
        requester.join();
        return outcome;
    }
};

TEST_F(StopRequestTest, StopsARunningScriptThatNoCatchCanSwallow) {
    // The `continue` in `finally` would override an ordinary exception, and the endless comparator
    // is called from inside the built-in sort.
    const std::u16string scripts[] = {
        u"while (true) {}",
        u"for (;;) { try { while (true) {} } catch (e) {} finally { continue; } }",
        u"function spin() { for (;;) {} } spin()",
        u"[3, 1, 2].sort(() => { for (;;) {} })",
    };
    for (const std::u16string& script : scripts) {
        EXPECT_EQ(EvaluateAndStop(script), Failure(u"Error: stopped")) << Utf8(script);
        eval.ClearStopRequest();
        EXPECT_EQ(eval.Eval(u"1+1"), u"2");
    }
}

// A stop that comes between two evaluations still ends the run of them.
TEST_F(StopRequestTest, HoldsUntilClearedAndRefusesEvenScriptsWithoutLoops) {
    // Prepared before the request, so that it is the run that meets the stop.
    const auto program = eval.Prepare(Bound({u"a"}, u"a * 2"));
    eval.RequestStop();
    EXPECT_EQ(Evaluate(u"1+1"), Failure(u"Error: stopped"));
    EXPECT_EQ(OutcomeOf([&] { return RunText(*program, {4.0}); }), Failure(u"Error: stopped"));
    EXPECT_EQ(Evaluate(u"r = 5"), Failure(u"Error: stopped"));
    eval.ClearStopRequest();
    EXPECT_EQ(eval.Eval(u"typeof r"), u"undefined") << "the refused script did not run";
    EXPECT_EQ(RunText(*program, {4.0}), u"8");
}

// A caller may ask again for what a stop refused before it ran, never for
// what it stopped mid-way.
TEST_F(StopRequestTest, TellsARefusalFromAStopMidWay) {
    // The handler for a refusal stands first, so a refusal is told apart even if the second
    // handler would also accept it.
    const auto refusedOrStopped = [&](const std::u16string& script) {
        try {
            eval.Eval(script);
        } catch (const JsEvaluator::EvaluationRefused&) {
            return std::string("refused");
        } catch (const JsEvaluator::EvaluationStopped&) {
            return std::string("stopped");
        }
        return std::string("ran");
    };
    std::thread requester([&] {
        std::this_thread::sleep_for(100ms);
        eval.RequestStop();
    });
    EXPECT_EQ(refusedOrStopped(u"r = 5; while (true) {}"), "stopped");
    requester.join();
    // The request that stopped the first script is still pending, so this one is refused before
    // its assignment.
    EXPECT_EQ(refusedOrStopped(u"s = 6"), "refused");
    eval.ClearStopRequest();
    // `r` was assigned before the stop and stays a number; `s` was not assigned at all.
    EXPECT_EQ(eval.Eval(u"typeof r + typeof s"), u"numberundefined");
}

TEST_F(StopRequestTest, GlobalsAssignedBeforeAStopStay) {
    EXPECT_EQ(eval.Eval(u"r = 5"), u"5");
    EXPECT_EQ(EvaluateAndStop(u"r = 6; while (true) {}"), Failure(u"Error: stopped"));
    eval.ClearStopRequest();
    // 36 and not 25: the assignment of 6 came before the stop and is not rolled back.
    EXPECT_EQ(eval.Eval(u"r * r"), u"36");
}

// Each evaluator answers for itself, also when it shares its thread's engine.
TEST_F(StopRequestTest, AStopIsTheOneEvaluatorsOwn) {
    JsEval other;
    // This request stays pending on `other` while `eval` runs on the same thread.
    other.RequestStop();
    EXPECT_EQ(eval.Eval(u"1+1"), u"2");
    EXPECT_EQ(OutcomeOf([&] { return other.Eval(u"1+1"); }), Failure(u"Error: stopped"));
}

} // namespace
