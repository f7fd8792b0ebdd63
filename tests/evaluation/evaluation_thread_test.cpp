// The thread that owns the window's evaluator, without the window.
#include "EvaluationThread.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using JsEvaluator::JsEval;
using MIRTAL::EvaluationThread;

namespace {

// Runs `work` and waits for it.
void RunAndWait(EvaluationThread& thread, const EvaluationThread::Work& work) {
    ASSERT_TRUE(thread.Start(work, [] {}));
    thread.Wait();
}

std::u16string Evaluate(EvaluationThread& thread, const std::u16string& script) {
    std::u16string text;
    RunAndWait(thread, [&](JsEval& eval) {
        try {
            text = eval.Eval(script);
        } catch (const JsEvaluator::JsError& error) {
            text = error.Description();
        }
    });
    return text;
}

TEST(EvaluationThread, MakesAndUsesTheEvaluatorOnAThreadOfItsOwn) {
    std::thread::id made;
    EvaluationThread thread([&made] {
        made = std::this_thread::get_id();
        return std::make_unique<JsEval>();
    });
    std::thread::id used;
    RunAndWait(thread, [&used](JsEval&) { used = std::this_thread::get_id(); });
    EXPECT_NE(made, std::this_thread::get_id());
    EXPECT_EQ(used, made);
}

TEST(EvaluationThread, AFailureThatEscapesTheWorkEndsOnlyTheWork) {
    EvaluationThread thread(std::make_unique<JsEval>);
    RunAndWait(thread, [](JsEval&) { throw 42; });
    EXPECT_EQ(Evaluate(thread, u"1+1"), u"2");
}

// A stop reaches only the work in progress: one asked for in between does
// nothing, and the work after a stopped one runs in full.
TEST(EvaluationThread, AStopEndsTheWorkInProgressOnly) {
    EvaluationThread thread(std::make_unique<JsEval>);
    thread.Stop();
    EXPECT_EQ(Evaluate(thread, u"1+1"), u"2");
    std::u16string text;
    ASSERT_TRUE(thread.Start(
        [&text](JsEval& eval) {
            try {
                eval.Eval(u"while (true) {}");
            } catch (const JsEvaluator::EvaluationStopped& stopped) {
                text = stopped.Description();
            }
        },
        [] {}));
    thread.Stop();
    thread.Wait();
    EXPECT_EQ(text, u"Error: stopped");
    EXPECT_EQ(Evaluate(thread, u"2+2"), u"4");
}

// Work handed over is never replaced: not while it waits for the thread,
// not while it runs. The refused work runs only when handed over again.
TEST(EvaluationThread, StartIsRefusedUntilTheWorkBeforeHasRun) {
    EvaluationThread thread(std::make_unique<JsEval>);
    EXPECT_FALSE(thread.Busy());
    std::atomic<bool> release{false};
    int firstRuns = 0;
    int secondRuns = 0;
    // Called on the evaluation thread after Wait may have returned.
    std::atomic<int> finishedCalls{0};
    ASSERT_TRUE(thread.Start(
        [&](JsEval&) {
            while (!release.load())
                std::this_thread::yield();
            ++firstRuns;
        },
        [&finishedCalls] { ++finishedCalls; }));
    EXPECT_TRUE(thread.Busy());
    const auto second = [&secondRuns](JsEval&) { ++secondRuns; };
    EXPECT_FALSE(thread.Start(second, [&finishedCalls] { finishedCalls += 10; }));
    release.store(true);
    thread.Wait();
    EXPECT_FALSE(thread.Busy());
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    RunAndWait(thread, second);
    EXPECT_EQ(secondRuns, 1);
    EXPECT_EQ(finishedCalls, 1);
}

} // namespace
