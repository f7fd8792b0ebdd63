#include "calc.h"
#include "script.h"
#include "shared_evaluator.h"
#include "store.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using JsEvaluator::JsError;

namespace {

constexpr double RESET_VALUE = 7.748604185489348e-304;

bool IsReset(const ret_cell& cell) {
    ret_cell reset;
    std::memset(&reset, 0x01, sizeof reset);
    return std::memcmp(&cell, &reset, sizeof cell) == 0;
}

// The text a failing point's full script gives.
std::u16string FullScriptFailure(const std::u16string& library, const std::u16string& expression,
                                 int i, int j) {
    try {
        SharedEvaluator().Eval(CALC_Script(library, expression, pos_xy[i].x, pos_xy[j].y));
    } catch (const JsError& error) {
        return CALC_ReportFailure(error);
    }
    return u"(no failure)";
}

} // namespace

// Each case runs through every way of evaluating a sweep; all must fill the
// grid alike.
class SweepTest : public ::testing::TestWithParam<SweepPath> {
protected:
    std::optional<std::u16string> Sweep(const std::u16string& library,
                                        const std::u16string& expression, int formatIndex,
                                        double x0 = 0) {
        SweepJob job{library, expression, formatIndex, x0, 1, 0, 1};
        job.path = GetParam();
        steps = 0;
        return CALC_RunSweep(SharedEvaluator(), job, [this](int started) {
            EXPECT_EQ(started, steps + 1);
            steps = started;
        });
    }

    int steps = 0;
};

TEST_P(SweepTest, EachPointGetsTheValueOfItsOwnXAndY) {
    EXPECT_FALSE(Sweep(u"function f(a, b) { return a * 1000 + b; }", u"f(x, y)", 0));
    EXPECT_EQ(steps, GRID_SIZE * GRID_SIZE);
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            EXPECT_EQ(ret_2d[i][j].err, 0);
            EXPECT_EQ(ret_2d[i][j].val,
                      CALC_PreludeValue(pos_xy[i].x) * 1000 + CALC_PreludeValue(pos_xy[j].y));
            EXPECT_EQ(ret_2d[i][j].plot, ret_2d[i][j].val);
        }
    }
}

TEST_P(SweepTest, IntegerFormatRoundsHalfAwayFromZero) {
    EXPECT_FALSE(Sweep(u"", u"x/2", 4));
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            EXPECT_EQ(ret_2d[i][j].err, 0);
            EXPECT_EQ(ret_2d[i][j].val, i == 100 ? 1 : 0);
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
        for (int j : {0, 100}) {
            EXPECT_EQ(ret_2d[10][j].err, 1);
            EXPECT_EQ(ret_2d[10][j].val, 0);
            EXPECT_FALSE(std::signbit(ret_2d[10][j].val));
            EXPECT_EQ(ret_2d[50][j].err, 1);
            EXPECT_EQ(ret_2d[50][j].val, HUGE_VAL);
            EXPECT_EQ(ret_2d[75][j].err, 1);
            EXPECT_TRUE(std::isnan(ret_2d[75][j].val));
            EXPECT_EQ(ret_2d[60][j].err, 0);
            EXPECT_EQ(ret_2d[60][j].val, formatIndex == 0 ? 0.6 : 1.0);
            EXPECT_EQ(ret_2d[50][j].plot, RESET_VALUE);
        }
    }
}

TEST_P(SweepTest, FirstFailureEndsTheSweepAndLeavesTheRestReset) {
    const std::u16string library = u"function check(a, b) {\n"
                                   u"  if (a == 0.3 && b == 0.7) throw new RangeError('stop');\n"
                                   u"  return a + b;\n"
                                   u"}";
    const std::u16string expression = u"check(x, y)";
    const std::optional<std::u16string> failure = Sweep(library, expression, 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, FullScriptFailure(library, expression, 30, 70));
    EXPECT_EQ(failure->substr(0, 17), u"\nRangeError: stop");
    EXPECT_EQ(steps, 30 * GRID_SIZE + 71);
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            const bool evaluated = i < 30 || (i == 30 && j < 70);
            EXPECT_EQ(IsReset(ret_2d[i][j]), !evaluated);
            if (evaluated) {
                EXPECT_EQ(ret_2d[i][j].err, 0);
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
        {0, u"function f(", u"\nSyntaxError: "},
        // The prelude then names "inf", which no script defines.
        {HUGE_VAL, u"", u"\nReferenceError: inf is not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x0);
        const std::optional<std::u16string> failure = Sweep(c.library, u"x + y", 0, c.x0);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->substr(0, c.start.size()), c.start);
        EXPECT_EQ(*failure, FullScriptFailure(c.library, u"x + y", 0, 0));
        EXPECT_EQ(steps, 1);
        EXPECT_TRUE(IsReset(ret_2d[0][0]));
    }
}

TEST_P(SweepTest, StoppedPointIsNotEvaluatedAgain) {
    JsEvaluator::JsEval eval;
    eval.SetLimits({std::chrono::milliseconds(200), std::size_t{1} << 30});
    SweepJob job{u"globalThis.runs = (globalThis.runs || 0) + 1", u"while (true) {}"};
    job.path = GetParam();
    const std::optional<std::u16string> failure = CALC_RunSweep(eval, job);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, u"\nError: evaluation stopped after 0.2 s");
    EXPECT_EQ(eval.Eval(u"runs"), u"1");
}

// A stop asked for between two points ends the sweep at the next one, as a
// failure there would.
TEST_P(SweepTest, AStopBetweenTwoPointsEndsTheSweepAtTheNext) {
    JsEvaluator::JsEval eval;
    SweepJob job{u"", u"x + y"};
    job.path = GetParam();
    const int stopBefore = 30 * GRID_SIZE + 71;
    const std::optional<std::u16string> failure =
        CALC_RunSweep(eval, job, [&eval, stopBefore](int started) {
            if (started == stopBefore)
                eval.RequestStop();
        });
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, u"\nError: stopped");
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            SCOPED_TRACE(testing::Message() << i << ", " << j);
            EXPECT_EQ(IsReset(ret_2d[i][j]), i * GRID_SIZE + j + 1 >= stopBefore);
        }
    }
}

std::string PathName(const ::testing::TestParamInfo<SweepPath>& info) {
    static const char* const names[] = {"Shared", "Prepared", "FullScript"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, SweepTest,
                         ::testing::Values(SweepPath::Shared, SweepPath::Prepared,
                                           SweepPath::FullScript),
                         PathName);
