/*
 * Runs whole sweeps in each form the engine may give a program and checks the grid, the count of
 * points started, and where and how a failure ends the run. SweepTest::Sweep uses the evaluator
 * kept for the form and leaves the grid, the steps and the failing point in the fixture for the
 * test to read. Tests that set limits, request a stop or count runs in a global make their own
 * evaluator, because such state outlives a sweep. Failure texts are held against the full script
 * of the same point.
 */
#include "calc.h"
#include "point_evaluator.h"
#include "script.h"
#include "shared_evaluator.h"
#include "store.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

using JsEvaluator::JsError;

namespace {

// What the plot of a cell reads as when nothing was stored in it: a double whose eight bytes are
// all 0x01.
constexpr double RESET_VALUE = 7.748604185489348e-304;

// Compares whole cells byte by byte, so a cell counts as reset only if none of its fields was
// written.
bool IsReset(const ret_cell& cell) {
    ret_cell reset;
    std::memset(&reset, RESET_BYTE, sizeof reset);
    return std::memcmp(&cell, &reset, sizeof cell) == 0;
}

// The text a failing point's full script gives.
std::u16string FullScriptFailure(const std::u16string& library, const std::u16string& expression,
                                 double x, double y) {
    // Evaluates the point's script by itself, outside a sweep, and words the error with the same
    // CALC_ReportFailure.
    try {
        SharedEvaluator().Eval(CALC_Script(library, expression, x, y));
    } catch (const JsError& error) {
        return CALC_ReportFailure(error);
    }
    // Matches no real failure text, so a script that unexpectedly succeeds shows up in the
    // comparison.
    return u"(no failure)";
}

} // namespace

// Each case runs through every way of evaluating a sweep; all must fill the
// grid alike.
class SweepTest : public ::testing::TestWithParam<JsEvaluator::ProgramForm> {
protected:
    // Sweeps x from x0 to 1 and y from 0 to 1 on a grid of the default size. Returns the failure's
    // text, or nothing when the sweep ran to its end.
    std::optional<std::u16string> Sweep(const std::u16string& library,
                                        const std::u16string& expression, int formatIndex,
                                        double x0 = 0) {
        const SweepJob job{.library = library,
                           .expression = expression,
                           .formatIndex = formatIndex,
                           .ranges = {{x0, 1}, {0, 1}}};
        steps = 0;
        SweepResult result = CALC_RunSweep(FormEvaluator(GetParam()), job, [this](int started) {
            // The callback gets the one-based number of the point about to start, so the numbers
            // must rise by one without a gap.
            EXPECT_EQ(started, steps + 1);
            steps = started;
        });
        grid = std::move(result.grid);
        failingPoint = result.failingPoint;
        return result.failure;
    }

    // An evaluator of its own that takes the test's form.
    static JsEvaluator::JsEval& Own(JsEvaluator::JsEval& eval, JsEvaluator::ProgramForm form) {
        eval.SetFastestFormForTesting(form);
        return eval;
    }

    // Left by the last call of Sweep: the number of the last point started, a failing one
    // included.
    int steps = 0;
    SweepGrid grid;
    std::optional<ViewPoint> failingPoint;
};

// Since y is at most 1 and x * 1000 grows by 10 from column to column, each point has a value of
// its own, and a swapped or shifted cell would show.
TEST_P(SweepTest, EachPointGetsTheValueOfItsOwnXAndY) {
    EXPECT_FALSE(Sweep(u"function f(a, b) { return a * 1000 + b; }", u"f(x, y)", 0));
    EXPECT_EQ(steps, GRID_SIZE * GRID_SIZE);
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            EXPECT_EQ(grid.At(i, j).err, 0);
            // The script sees the coordinates as ten decimals, so the expected value is computed
            // from those numbers and not from the grid's samples.
            EXPECT_EQ(grid.At(i, j).val,
                      CALC_PreludeValue(grid.xs[i]) * 1000 + CALC_PreludeValue(grid.ys[j]));
            EXPECT_EQ(grid.At(i, j).plot, grid.At(i, j).val);
        }
    }
}

TEST_P(SweepTest, IntegerFormatRoundsHalfAwayFromZero) {
    EXPECT_FALSE(Sweep(u"", u"x/2", 4));
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            EXPECT_EQ(grid.At(i, j).err, 0);
            // Only x = 1 gives 0.5, which rounds away from zero to 1; rounding halves to even
            // would give 0. At column 99, 0.495 rounds to 0.
            EXPECT_EQ(grid.At(i, j).val, i == 100 ? 1 : 0);
        }
    }
}

TEST_P(SweepTest, ResultsThatAreNoFiniteNumberLeaveTheCellInvalid) {
    // x < 0.25: a text; x = 0.5: infinite; x = 0.75: NaN; else the number x.
    const std::u16string expression =
        u"x < 0.25 ? 'low' : x == 0.5 ? 1 / (x - 0.5) : x == 0.75 ? 0 / 0 : x";
    for (int formatIndex : {0, 4}) {
        SCOPED_TRACE(formatIndex);
        EXPECT_FALSE(Sweep(u"", expression, formatIndex));
        // With x running from 0 to 1 in 101 samples, column 10 is 0.1, column 50 is 0.5 and so on;
        // the first and last rows stand for the rest.
        for (int j : {0, 100}) {
            EXPECT_EQ(grid.At(10, j).err, 1);
            // A text leaves a positive zero in val, while infinity and NaN are kept there; err
            // marks all three as invalid.
            EXPECT_EQ(grid.At(10, j).val, 0);
            EXPECT_FALSE(std::signbit(grid.At(10, j).val));
            EXPECT_EQ(grid.At(50, j).err, 1);
            EXPECT_EQ(grid.At(50, j).val, HUGE_VAL);
            EXPECT_EQ(grid.At(75, j).err, 1);
            EXPECT_TRUE(std::isnan(grid.At(75, j).val));
            EXPECT_EQ(grid.At(60, j).err, 0);
            // The integer format rounds 0.6 to 1.
            EXPECT_EQ(grid.At(60, j).val, formatIndex == 0 ? 0.6 : 1.0);
            EXPECT_EQ(grid.At(50, j).plot, RESET_VALUE);
        }
    }
}

TEST_P(SweepTest, FirstFailureEndsTheSweepAndLeavesTheRestReset) {
    const std::u16string library = u"function check(a, b) {\n"
                                   u"  if (a == 0.3 && b == 0.7) throw new RangeError('stop');\n"
                                   u"  return a + b;\n"
                                   u"}";
    // The exact comparison with 0.3 and 0.7 works because the script reads the ten-decimal text,
    // which gives the same doubles as its own literals.
    const std::u16string expression = u"check(x, y)";
    const std::optional<std::u16string> failure = Sweep(library, expression, 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, FullScriptFailure(library, expression, grid.xs[30], grid.ys[70]));
    EXPECT_EQ(failure->substr(0, 16), u"RangeError: stop");
    // Points run down a column of j before i moves on, so 30 full columns and 71 points have
    // started: 30 * 101 + 71 = 3101, the failing one among them.
    EXPECT_EQ(steps, 30 * GRID_SIZE + 71);
    ASSERT_TRUE(failingPoint);
    EXPECT_EQ(failingPoint->column, 30);
    EXPECT_EQ(failingPoint->row, 70);
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            // The failing cell itself stays reset, as do those after it.
            const bool evaluated = i < 30 || (i == 30 && j < 70);
            EXPECT_EQ(IsReset(grid.At(i, j)), !evaluated);
            if (evaluated) {
                EXPECT_EQ(grid.At(i, j).err, 0);
            }
        }
    }
}

TEST_P(SweepTest, FailureAtTheFirstPointEvaluatesNothing) {
    struct Case {
        double x0;
        std::u16string library;
        std::u16string start;
    };
    const Case cases[] = {
        {0, u"function f(", u"SyntaxError: "},
        // The prelude then names "inf", which no script defines.
        {HUGE_VAL, u"", u"ReferenceError: inf is not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        const std::optional<std::u16string> failure = Sweep(c.library, u"x + y", 0, c.x0);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->substr(0, c.start.size()), c.start);
        EXPECT_EQ(*failure, FullScriptFailure(c.library, u"x + y", grid.xs[0], grid.ys[0]));
        // Even a library that does not parse is reported at the first point, which counts as
        // started.
        EXPECT_EQ(steps, 1);
        EXPECT_TRUE(IsReset(grid.At(0, 0)));
    }
}

TEST_P(SweepTest, StoppedPointIsNotEvaluatedAgain) {
    JsEvaluator::JsEval eval;
    eval.SetLimits({std::chrono::milliseconds(200), std::size_t{1} << 30});
    // The library counts its own runs in a global, and the expression never ends, so only the time
    // limit stops it.
    const SweepJob job{.library = u"globalThis.runs = (globalThis.runs || 0) + 1",
                       .expression = u"while (true) {}"};
    const std::optional<std::u16string> failure = CALC_RunSweep(Own(eval, GetParam()), job).failure;
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, u"Error: evaluation stopped after 0.2 s");
    // A count of 2 would mean that the stopped point was run a second time, taking the full time
    // limit again.
    EXPECT_EQ(eval.Eval(u"runs"), u"1");
}

// A stop asked for between two points ends the sweep at the next one, as a
// failure there would.
TEST_P(SweepTest, AStopBetweenTwoPointsEndsTheSweepAtTheNext) {
    JsEvaluator::JsEval eval;
    const SweepJob job{.expression = u"x + y"};
    // The one-based number of cell (30, 70), 30 * 101 + 71 = 3101.
    const int stopBefore = 30 * GRID_SIZE + 71;
    const SweepResult result =
        CALC_RunSweep(Own(eval, GetParam()), job, [&eval, stopBefore](int started) {
            if (started == stopBefore)
                eval.RequestStop();
        });
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.failure, u"Error: stopped");
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            // The request is made before that point is evaluated, so its own cell is the first
            // left reset.
            EXPECT_EQ(IsReset(result.grid.At(i, j)), i * GRID_SIZE + j + 1 >= stopBefore);
        }
    }
}

// Any size of grid: every point is evaluated once, in order, with its own
// prelude's numbers.
TEST_P(SweepTest, AGridOfAnySizeEvaluatesEachPointOnce) {
    JsEvaluator::JsEval eval;
    const SweepJob job{.library = u"globalThis.runs = 0;",
                       .expression = u"globalThis.count = (globalThis.count || 0) + 1;"
                                     u" (globalThis.order ||= []).push(count); x * 10 + y",
                       .ranges = {{-1, 2}, {4, 3}},
                       .width = 7,
                       .height = 3};
    int started = 0;
    const SweepResult result =
        CALC_RunSweep(Own(eval, GetParam()), job, [&started](int n) { started = n; });
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(started, 7 * 3);
    // Seven columns of three points make 21 runs; a point evaluated twice would raise the count.
    EXPECT_EQ(eval.Eval(u"count"), u"21");
    const SweepGrid& swept = result.grid;
    ASSERT_EQ(swept.xs.size(), 7u);
    ASSERT_EQ(swept.ys.size(), 3u);
    EXPECT_EQ(swept.xs.front(), -1);
    // From -1 to 2 in seven samples is a spacing of 0.5, so the third is 0.
    EXPECT_EQ(swept.xs[2], 0);
    EXPECT_EQ(swept.xs.back(), 2);
    EXPECT_EQ(swept.ys[1], 3.5);
    for (int i = 0; i < job.width; ++i) {
        for (int j = 0; j < job.height; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            EXPECT_EQ(swept.At(i, j).err, 0);
            EXPECT_EQ(swept.At(i, j).val,
                      CALC_PreludeValue(swept.xs[i]) * 10 + CALC_PreludeValue(swept.ys[j]));
        }
    }
}

TEST_P(SweepTest, AFailedSweepEvaluatesNothingMoreAndNamesItsPoint) {
    JsEvaluator::JsEval eval;
    const SweepJob job{.expression = u"globalThis.count = (globalThis.count || 0) + 1;"
                                     u"if (x == 1) throw new Error('at one'); x",
                       .width = 3,
                       .height = 2};
    const SweepResult result = CALC_RunSweep(Own(eval, GetParam()), job);
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->substr(0, 13), u"Error: at one");
    ASSERT_TRUE(result.failingPoint);
    EXPECT_EQ(result.failingPoint->column, 2);
    EXPECT_EQ(result.failingPoint->row, 0);
    // The four points of the first two columns and the failing one. The count is raised before the
    // throw, so a second run of the failing point would show here.
    EXPECT_EQ(eval.Eval(u"count"), u"5");
    EXPECT_FALSE(IsReset(result.grid.At(1, 1)));
    EXPECT_TRUE(IsReset(result.grid.At(2, 0)));
    EXPECT_TRUE(IsReset(result.grid.At(2, 1)));
}

TEST(PointEvaluatorTest, APointOffTheAxesIsRefusedBeforeAnythingIsEvaluated) {
    JsEvaluator::JsEval eval;
    PointEvaluator evaluator(eval, {.library = {}, .expression = u"globalThis.count = 1"},
                             CALC_PreludeAxis(std::vector{0.0, 1.0}),
                             CALC_PreludeAxis(std::vector{0.0, 1.0}));
    const std::atomic<bool> never{false};
    std::vector<PointOutcome> outcomes;
    // Each axis has two samples, so only 0 and 1 are valid for column and row.
    for (const ViewPoint off : {ViewPoint{2, 0}, ViewPoint{0, 2}, ViewPoint{-1, 0}}) {
        const std::vector<ViewPoint> points{{0, 0}, off};
        EXPECT_THROW(evaluator.Evaluate(points, FailurePolicy::CarryOn, never, outcomes),
                     std::out_of_range);
    }
    EXPECT_TRUE(outcomes.empty());
    // The valid first point was not run either: the whole list is checked before the first
    // evaluation.
    EXPECT_EQ(eval.Eval(u"typeof count"), u"undefined");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, SweepTest, ::testing::ValuesIn(EVERY_FORM),
                         [](const auto& test) { return FormName(test.param); });
