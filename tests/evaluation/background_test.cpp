// Background work through the runner: it starts only when nothing runs, and
// the window's own requests never wait for it.
#include "EvaluationRunner.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using JsEvaluator::JsEval;
using MIRTAL::EvaluationRunner;

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    QWidget window;
    EvaluationRunner runner{&window, std::make_unique<JsEval>};
};

} // namespace

// Work that would run forever yields to a request of the window's own, which
// runs at once and as ever; the work's end is reported once.
TEST_F(BackgroundTest, BackgroundWorkYieldsToTheWindowsOwnRequest) {
    std::atomic<bool> sawYield{false};
    std::atomic<int> evaluations{0};
    int done = 0;
    const bool started = runner.RunInBackground(
        [&](JsEval& eval, const std::atomic<bool>& yield) {
            while (!yield.load()) {
                ++evaluations;
                try {
                    eval.Eval(u"while (true) {}");
                } catch (const JsEvaluator::JsError&) {
                }
            }
            sawYield = true;
        },
        [&done] { ++done; });
    ASSERT_TRUE(started);
    EXPECT_FALSE(runner.Busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluations.load() > 0; }));
    // Refused while it runs.
    EXPECT_FALSE(runner.RunInBackground([](JsEval&, const std::atomic<bool>&) {}, [] {}));

    const auto start = std::chrono::steady_clock::now();
    const std::optional<SimpleOutcome> outcome = runner.Simple(u"", u"6*7", 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->value_or(u"failed"), u"42");
    EXPECT_TRUE(sawYield);
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done > 0; }));
    QTest::qWait(20);
    EXPECT_EQ(done, 1);
    // Nothing runs now: background work starts again.
    bool ran = false;
    ASSERT_TRUE(runner.RunInBackground([&ran](JsEval&, const std::atomic<bool>&) { ran = true; },
                                       [&done] { ++done; }));
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done == 2; }));
    EXPECT_TRUE(ran);
}

// While a request of the window's own runs, background work is refused.
TEST_F(BackgroundTest, BackgroundWorkIsRefusedWhileARequestRuns) {
    std::optional<bool> startedDuringRun;
    const bool ran = runner.Run(
        [](JsEval& eval) {
            eval.Eval(u"const end = Date.now() + 200; while (Date.now() < end) {}");
        },
        [&] {
            if (!startedDuringRun)
                startedDuringRun =
                    runner.RunInBackground([](JsEval&, const std::atomic<bool>&) {}, [] {});
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(startedDuringRun, false);
}
