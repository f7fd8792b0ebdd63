// A view's points against the sweep and against the full script of each point.
#include "narrow_text.h"
#include "numtext.h"
#include "refinement.h"
#include "shared_evaluator.h"
#include "store.h"
#include "sweep.h"
#include "view.h"
#include "view_points.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <span>
#include <thread>
#include <utility>

namespace {

// Every point of the view, row by row.
std::vector<ViewPoint> AllPoints(const ViewJob& job) {
    // The order matters to the tests below, which find an outcome by its place in the list.
    std::vector<ViewPoint> points;
    for (int row = 0; row < job.height; ++row) {
        for (int column = 0; column < job.width; ++column)
            points.push_back({column, row});
    }
    return points;
}

// Evaluates the whole view without a pause. CarryOn goes on past failing points, and yield stays
// false, so there is an outcome for each point, in the order of AllPoints.
std::vector<PointOutcome> EvaluateAll(JsEvaluator::JsEval& eval, const ViewJob& job) {
    const std::atomic<bool> yield{false};
    std::vector<PointOutcome> outcomes;
    const std::vector<ViewPoint> points = AllPoints(job);
    CALC_ViewEvaluator(eval, job)->Evaluate(points, FailurePolicy::CarryOn, yield, outcomes);
    return outcomes;
}

} // namespace

// Runs each test once for each form a program may take, as the same view must give the same
// outcomes in all of them.
class ViewPaths : public ::testing::TestWithParam<JsEvaluator::ProgramForm> {
protected:
    // The evaluator is shared by the tests of one form, so globals a script sets stay for the
    // next; a test that counts in a global needs its own.
    JsEvaluator::JsEval& Eval() { return FormEvaluator(GetParam()); }
};

// A 101 x 101 view over a sweep's ranges holds the sweep's points, y upward.
TEST_P(ViewPaths, AViewOfTheSweepsSizeHoldsTheSweepsValues) {
    for (const char16_t* expression : {u"Math.sin(x*10)*Math.cos(y*7)", u"x*1000+y"}) {
        const SweepJob sweep{.expression = expression, .ranges = {{-1.25, 0.75}, {-0.5, 2}}};
        const SweepResult swept = CALC_RunSweep(Eval(), sweep);
        ASSERT_FALSE(swept.failure);
        ViewJob view{u"", expression, false, {{-1.25, 0.75}, {-0.5, 2}}, GRID_SIZE, GRID_SIZE};
        for (const PointOutcome& outcome : EvaluateAll(Eval(), view)) {
            const int i = outcome.at.column;
            const int j = GRID_SIZE - 1 - outcome.at.row;
            ASSERT_EQ(outcome.state, PointState::Value);
            EXPECT_EQ(outcome.value, swept.grid.At(i, j).val) << i << ", " << j;
            EXPECT_EQ(CALC_ViewX(view, outcome.at.column), swept.grid.xs[i]);
            EXPECT_EQ(CALC_ViewY(view, outcome.at.row), swept.grid.ys[j]);
        }
    }
}

// Unlike a sweep, a failing point leaves the next ones to be evaluated.
TEST_P(ViewPaths, FailuresAndTextsAreKeptPerPoint) {
    ViewJob view{u"", u"x>0 ? undefinedName : x<0 ? 'abc' : 3", false, {{-1, 1}, {0, 1}}, 5, 2};
    const std::vector<PointOutcome> outcomes = EvaluateAll(Eval(), view);
    ASSERT_EQ(outcomes.size(), 10u);
    for (const PointOutcome& outcome : outcomes) {
        const double x = CALC_ViewX(view, outcome.at.column);
        if (x > 0) {
            EXPECT_EQ(outcome.state, PointState::Failed);
            EXPECT_EQ(outcome.text.substr(0, 15), u"ReferenceError:");
        } else if (x < 0) {
            EXPECT_EQ(outcome.state, PointState::NotANumber);
            EXPECT_EQ(outcome.text, u"abc");
        } else {
            EXPECT_EQ(outcome.state, PointState::Value);
            EXPECT_EQ(outcome.value, 3);
        }
    }
}

// Where ten decimals cannot tell the columns apart, each x is exact.
TEST_P(ViewPaths, ADeepZoomWritesEachCoordinateExactly) {
    const double left = 1.0 + 1e-12;
    const double right = left + 1e-12;
    ViewJob view{u"", u"(x - 1) * 1e12", false, {{left, right}, {2, 2 + 1e-12}}, 64, 3};
    std::set<double> distinct;
    for (const PointOutcome& outcome : EvaluateAll(Eval(), view)) {
        ASSERT_EQ(outcome.state, PointState::Value);
        EXPECT_EQ(outcome.value, (CALC_ViewX(view, outcome.at.column) - 1) * 1e12);
        distinct.insert(outcome.value);
    }
    EXPECT_GT(distinct.size(), 50u);
}

// A view's values are the numbers the expression gave, ±Infinity among
// them (a sweep's rules are its own); NaN is not a number. Folding folds.
TEST_P(ViewPaths, ValuesAreTheExpressionsNumbersWithInfinities) {
    const struct {
        const char16_t* expression;
        PointState state;
        double value;
        double folded;
    } cases[] = {
        {u"x * 2.4 + 0.1", PointState::Value, 2.5, std::tanh(2.5)},
        {u"1 / (x - 1)", PointState::Value, HUGE_VAL, 1},
        {u"-1 / (x - 1)", PointState::Value, -HUGE_VAL, -1},
        {u"0 / (x - 1)", PointState::NotANumber, 0, 0},
    };
    for (const auto& c : cases) {
        for (const bool folding : {false, true}) {
            const ViewJob view{u"", c.expression, folding, {{0, 1}, {0, 1}}, 2, 1};
            const std::vector<PointOutcome> outcomes = EvaluateAll(Eval(), view);
            ASSERT_EQ(outcomes.size(), 2u);
            const PointOutcome& right = outcomes[1];
            EXPECT_EQ(right.state, c.state) << folding;
            if (c.state == PointState::Value) {
                EXPECT_EQ(right.value, c.value);
                EXPECT_DOUBLE_EQ(right.plot, folding ? c.folded : c.value);
            }
        }
    }
}

// A yield whose stop lands inside a point ends that point as a stopped
// failure, so that what it did is not done again; the points after it are
// left out and run once each later. A global counts the runs.
TEST_P(ViewPaths, AYieldMidPointFailsThatPointAndLeavesTheRest) {
    JsEvaluator::JsEval eval;
    eval.SetFastestFormForTesting(GetParam());
    ViewJob view{u"",   u"c = (globalThis.c|0) + 1; if (x == 0.5) for (;;) {} x",
                 false, {{0, 1}, {0, 0}},
                 3,     1};
    const std::unique_ptr<PointEvaluator> evaluator = CALC_ViewEvaluator(eval, view);
    const std::vector<ViewPoint> points = AllPoints(view);
    std::atomic<bool> yield{false};
    std::vector<PointOutcome> outcomes;
    // The second point runs until stopped, however late the stop comes.
    std::thread window([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        yield = true;
        eval.RequestStop();
    });
    evaluator->Evaluate(points, FailurePolicy::CarryOn, yield, outcomes);
    window.join();
    eval.ClearStopRequest();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].state, PointState::Value);
    EXPECT_EQ(outcomes[1].at.column, 1);
    EXPECT_EQ(outcomes[1].state, PointState::Failed);
    EXPECT_EQ(outcomes[1].text, u"Error: stopped");
    EXPECT_EQ(eval.Eval(u"c"), u"2");

    yield = false;
    evaluator->Evaluate(std::span(points).subspan(outcomes.size()), FailurePolicy::CarryOn, yield,
                        outcomes);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[2].value, 1);
    EXPECT_EQ(eval.Eval(u"c"), u"3");
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ViewPaths, ::testing::ValuesIn(EVERY_FORM),
                         [](const auto& test) { return FormName(test.param); });

TEST(ViewEvaluator, AYieldLeavesTheRestOut) {
    ViewJob view{u"", u"x", false, {{0, 1}, {0, 1}}, 4, 4};
    const std::atomic<bool> yield{true};
    std::vector<PointOutcome> outcomes;
    CALC_ViewEvaluator(SharedEvaluator(), view)
        ->Evaluate(AllPoints(view), FailurePolicy::CarryOn, yield, outcomes);
    EXPECT_TRUE(outcomes.empty());
}

TEST(ViewText, ShortestNumbersAreWrittenAsTheEngineWritesThem) {
    // The form changes at the bounds JavaScript uses: 0.000001 is written out but 1e-7 has an
    // exponent, and so does 1e21 while the 21-digit number below it does not. Negative zero keeps
    // its sign.
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {-0.0, "-0"},
        {0, "0"},
        {1e-7, "1e-7"},
        {1.5e-10, "1.5e-10"},
        {0.000001, "0.000001"},
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345680000"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {1.000000000001, "1.000000000001"},
        {5e-324, "5e-324"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CALC_ShortestNumber(value), text);
    // Alternating signs and some 300 powers of ten, from 1e-300 up into the thousands; each text
    // must read back as the very same double.
    double v = 1e-300;
    for (int k = 0; k < 700; ++k, v *= -2.7182818284590451) {
        EXPECT_EQ(std::strtod(CALC_ShortestNumber(v).c_str(), nullptr), v) << v;
    }
}

TEST(Refinement, EveryPointComesOnceCoarseFirst) {
    const struct {
        int width;
        int height;
        std::size_t firstPoints;
    } cases[] = {{1, 1, 16}, {5, 3, 4}, {64, 64, 64}, {100, 37, 50}, {300, 200, 2048}};
    for (const auto& c : cases) {
        RefinementOrder order(c.width, c.height, c.firstPoints);
        std::vector<ViewPoint> points;
        // Batches of 97 can end in the middle of a step, so the order has to carry on correctly
        // from one call to the next, appending to the same list.
        while (!order.Finished())
            order.Next(97, points);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.width) * c.height);
        EXPECT_EQ(order.Given(), order.Total());
        std::set<std::pair<int, int>> seen;
        int step = order.FirstStep();
        std::size_t firstLattice = 0;
        for (const ViewPoint point : points) {
            ASSERT_TRUE(point.column >= 0 && point.column < c.width && point.row >= 0 &&
                        point.row < c.height);
            // Insertion fails for a repeated point. With the size checked above and each point
            // inside the grid, no repeats means that none is missing.
            EXPECT_TRUE(seen.insert({point.column, point.row}).second);
            // Steps never grow again, and a point sits on its step's lattice.
            EXPECT_LE(order.StepOf(point), step);
            step = order.StepOf(point);
            EXPECT_EQ(point.column % step, 0);
            EXPECT_EQ(point.row % step, 0);
            firstLattice += step == order.FirstStep() ? 1 : 0;
        }
        // The coarsest lattice must fit the number asked for, so that a first picture is soon
        // complete, but holds at least one point.
        EXPECT_LE(firstLattice, std::max<std::size_t>(c.firstPoints, 1));
    }
}

// The store of a view's outcomes counts them, keeps the extremes and the
// first failure, and starts afresh on a reset, at any size.
TEST(ViewPoints, OutcomesAreCountedAndKeptUntilAReset) {
    ViewPoints points(3, 2);
    const PointOutcome outcomes[] = {
        {{0, 0}, PointState::Value, 2, 0.5, {}},
        {{2, 1}, PointState::Failed, 0, 0, u"TypeError: one"},
        {{1, 0}, PointState::NotANumber, 0, 0, u"abc"},
        {{1, 1}, PointState::Failed, 0, 0, u"TypeError: two"},
        {{2, 0}, PointState::Value, -7, -3, {}},
        {{0, 0}, PointState::Value, 99, 99, {}}, // a point comes once
    };
    for (const PointOutcome& outcome : outcomes)
        points.Add(outcome);
    EXPECT_EQ(points.Computed(), 5u);
    EXPECT_EQ(points.Failed(), 2u);
    EXPECT_EQ(points.NotANumber(), 1u);
    EXPECT_EQ(points.FirstFailure(), u"TypeError: one");
    EXPECT_EQ(points.LowestPlot(), -3);
    EXPECT_EQ(points.HighestPlot(), 0.5);
    EXPECT_EQ(points.Value(points.Index({0, 0})), 2);
    EXPECT_EQ(points.Text(points.Index({1, 0})), u"abc");
    EXPECT_EQ(points.Text(points.Index({1, 1})), u"TypeError: two");
    EXPECT_EQ(points.State(points.Index({0, 1})), PointState::NotComputed);

    points.Reset(4, 4);
    EXPECT_EQ(points.Size(), 16u);
    EXPECT_EQ(points.Computed(), 0u);
    EXPECT_EQ(points.Failed(), 0u);
    EXPECT_EQ(points.NotANumber(), 0u);
    EXPECT_FALSE(points.FirstFailure());
    EXPECT_FALSE(points.HasValues());
    for (std::size_t k = 0; k < points.Size(); ++k)
        EXPECT_EQ(points.State(k), PointState::NotComputed);
}

// The parameters of a view: the globals holding numbers among the names its
// library and expression read, in the order first read.
TEST(ViewParameters, AreTheNumberGlobalsTheTextReads) {
    JsEvaluator::JsEval eval;
    // Read by the texts below but no numbers are s and f; unread is a number that neither text
    // names.
    eval.Eval(u"a = 0.25; b = 3; s = 'text'; f = function () { return 1; }; unread = 9");
    ViewJob job;
    job.library = u"function g() { return b; }";
    job.expression = u"Math.sin(a * x) + s + g() + f() + typeof c";
    // b comes first because the library is read before the expression. Neither x, which the point
    // supplies, nor the undefined c is listed.
    const std::vector<ViewParameter> expected = {{u"b", 3}, {u"a", 0.25}};
    EXPECT_EQ(CALC_ViewParameters(eval, job), expected);
    // Now the library declares b itself, so the global of that name is no longer what the text
    // reads.
    job.library = u"var b = 1; function g() { return b; }";
    EXPECT_EQ(CALC_ViewParameters(eval, job), (std::vector<ViewParameter>{{u"a", 0.25}}));
}

// The names a view reads and what their globals hold: numbers, nothing, or
// anything else.
TEST(ViewNames, TellNumbersFromMissingAndOtherGlobals) {
    JsEvaluator::JsEval eval;
    eval.Eval(u"a = 0.25; s = 'text'");
    ViewJob job;
    job.expression = u"a * x + s.length + (typeof b == 'number' ? b : 0) + Math.PI";
    const std::vector<ViewName> expected = {{u"a", ViewName::Held::Number, 0.25},
                                            {u"s", ViewName::Held::Other},
                                            {u"b", ViewName::Held::Absent}};
    EXPECT_EQ(CALC_ViewNames(eval, job), expected);
}

// A view is a curve of f(x) where nothing in its text reads y.
TEST(ViewNames, AViewReadsYWhereItsTextDoes) {
    JsEvaluator::JsEval eval;
    eval.Eval(u"y = 3");
    const struct {
        const char16_t* library;
        const char16_t* expression;
        bool readsY;
    } cases[] = {
        {u"", u"Math.sin(x)", false},
        {u"", u"x * y", true},
        {u"function f(t) { return t * y; }", u"f(x)", true},
        {u"function f(y) { return y * 2; }", u"f(x)", false},
        {u"var y = 1;", u"x", true},
        {u"", u"'y' + x", false},
        {u"", u"Math.y", false},
    };
    for (const auto& each : cases) {
        ViewJob job;
        job.library = each.library;
        job.expression = each.expression;
        EXPECT_EQ(CALC_ViewReadsY(eval, job), each.readsY) << Narrow(each.expression);
    }
}
