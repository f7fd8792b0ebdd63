// The runner without the window: one request at a time, and what a refused
// request leaves.
#include "EvaluationRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

using JsEvaluator::JsEval;
using MIRTAL::EvaluationRunner;
using namespace std::chrono_literals;

namespace {

// Busy for about 300 ms: long enough for several polls and timers.
const std::u16string SLOW = u"const end = Date.now() + 300; while (Date.now() < end) {} 'slow'";

std::u16string Evaluated(JsEval& eval, const std::u16string& script) {
    try {
        return eval.Eval(script);
    } catch (const JsEvaluator::JsError& error) {
        return error.Description();
    }
}

class RunnerTest : public ::testing::Test {
protected:
    QWidget window;
    EvaluationRunner runner{&window, std::make_unique<JsEval>};
};

// Every kind of request made while another runs, from a poll and from a
// timer, as the window's event loop would deliver them.
TEST_F(RunnerTest, ARequestWhileAnotherRunsIsRefusedAndTheFirstEndsAsEver) {
    struct Nested {
        bool busy = false;
        std::optional<bool> run;
        std::optional<bool> atOnce;
        bool simpleRefused = false;
        bool sweepRefused = false;
        int workRuns = 0;
    };
    Nested fromPoll;
    Nested fromTimer;
    const auto request = [this](Nested& nested) {
        nested.busy = runner.Busy();
        nested.run = runner.Run([&nested](JsEval&) { ++nested.workRuns; });
        nested.atOnce = runner.RunAtOnce([&nested](JsEval&) { ++nested.workRuns; });
        nested.simpleRefused = !runner.Simple(u"", u"1+1", 0);
        nested.sweepRefused = !runner.Sweep({.expression = u"x"}, [](int) {});
    };
    QTimer::singleShot(50ms, &window, [&] { request(fromTimer); });
    bool polled = false;
    std::u16string text;
    EXPECT_FALSE(runner.Busy());
    const bool ran = runner.Run([&text](JsEval& eval) { text = Evaluated(eval, SLOW); },
                                [&] {
                                    if (!std::exchange(polled, true))
                                        request(fromPoll);
                                });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(runner.Busy());
    EXPECT_EQ(text, u"slow");
    ASSERT_TRUE(polled);
    for (const Nested* nested : {&fromPoll, &fromTimer}) {
        EXPECT_TRUE(nested->busy);
        EXPECT_EQ(nested->run, false);
        EXPECT_EQ(nested->atOnce, false);
        EXPECT_TRUE(nested->simpleRefused);
        EXPECT_TRUE(nested->sweepRefused);
        EXPECT_EQ(nested->workRuns, 0);
    }
    // Nothing of the refused requests is left to disturb the next one.
    const std::optional<SimpleOutcome> next = runner.Simple(u"", u"6*7", 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->value_or(u"failed"), u"42");
}

TEST_F(RunnerTest, ASweepHandsItsGridBackOnceItHasEnded) {
    int lastShown = 0;
    const std::optional<SweepResult> swept =
        runner.Sweep({.expression = u"x * 10 + y", .width = 3, .height = 2},
                     [&lastShown](int started) { lastShown = started; });
    ASSERT_TRUE(swept);
    EXPECT_FALSE(swept->failure);
    ASSERT_EQ(swept->grid.cells.size(), 6u);
    EXPECT_EQ(swept->grid.At(2, 1).val, 11);
    EXPECT_LE(lastShown, 6);
}

// Stopped, the sweep still hands over the points computed before the stop.
TEST_F(RunnerTest, AStoppedSweepEndsAsAFailureWithItsGrid) {
    QTimer::singleShot(100ms, &window, [this] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &esc);
    });
    const std::optional<SweepResult> swept =
        runner.Sweep({.expression = u"if (x > 0.5) while (true) {} x"}, [](int) {});
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->failure, u"Error: stopped");
    EXPECT_EQ(swept->grid.At(50, 100).err, 0);
    EXPECT_EQ(swept->grid.At(51, 0).err, 1);
}

} // namespace
