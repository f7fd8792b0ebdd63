// A view's points shared with helper evaluators, each on a thread of its own.
#include "EvaluatorCrew.h"
#include "view_team.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using JsEvaluator::JsEval;
using MIRTAL::EvaluatorCrew;

namespace {

// Returns a factory and not an evaluator, because the crew makes an engine for each helper.
MIRTAL::EvaluatorFactory NewEvaluator() {
    return [] { return std::make_unique<JsEval>(); };
}

ViewJob Job(const std::u16string& library, const std::u16string& expression) {
    return {.library = library,
            .expression = expression,
            .ranges = {{-2, 3}, {1, -1}},
            .width = 37,
            .height = 23};
}

// The order matters to expressions that keep state: point 0 is row 0, column 0, and with a width
// of 37 point 37 starts row 1.
std::vector<ViewPoint> EveryPoint(const ViewJob& job) {
    std::vector<ViewPoint> points;
    for (int row = 0; row < job.height; ++row) {
        for (int column = 0; column < job.width; ++column)
            points.push_back({column, row});
    }
    return points;
}

struct Evaluated {
    std::vector<PointOutcome> outcomes;
    int evaluators = 0;
};

// Evaluates the whole job in a fresh evaluator, alone when helpers is null. The earlier script
// runs in this evaluator but not in the helpers, so a global it sets must reach them through the
// team if the shared outcomes are to match.
Evaluated Evaluate(const ViewJob& job, HelperEvaluators* helpers,
                   const std::u16string& earlier = {}) {
    JsEval eval;
    if (!earlier.empty())
        eval.Eval(earlier);
    ViewTeam team(eval, job, helpers);
    const std::atomic<bool> never{false};
    Evaluated evaluated;
    team.Evaluate(EveryPoint(job), never, evaluated.outcomes);
    evaluated.evaluators = team.Evaluators();
    return evaluated;
}

// Returns void because ASSERT_EQ needs that. A difference in size leaves this function before the
// loop can index past the shorter list, but the calling test goes on.
void ExpectSameOutcomes(const std::vector<PointOutcome>& actual,
                        const std::vector<PointOutcome>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].at.column, expected[i].at.column);
        EXPECT_EQ(actual[i].at.row, expected[i].at.row);
        EXPECT_EQ(actual[i].state, expected[i].state) << "at point " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "at point " << i;
        // A point in another state is judged by its state and text, whatever its value field
        // holds.
        if (actual[i].state == PointState::Value) {
            EXPECT_EQ(actual[i].value, expected[i].value) << "at point " << i;
        }
    }
}

struct Shared {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::u16string earlier;
    std::u16string library;
    std::u16string expression;
    int evaluators; // with one helper
};

class CrewView : public testing::TestWithParam<Shared> {};

// Whether or not the points are shared, the outcomes are one evaluator's,
// in order: values, texts and failures alike.
TEST_P(CrewView, GivesOneEvaluatorsOutcomes) {
    const Shared& c = GetParam();
    EvaluatorCrew crew(NewEvaluator(), 1);
    const ViewJob job = Job(c.library, c.expression);
    const Evaluated alone = Evaluate(job, nullptr, c.earlier);
    const Evaluated shared = Evaluate(job, &crew, c.earlier);
    EXPECT_EQ(alone.evaluators, 1);
    EXPECT_EQ(shared.evaluators, c.evaluators);
    ExpectSameOutcomes(shared.outcomes, alone.outcomes);
}

// The last case counts in a global, so each outcome depends on the points before it; split between
// two engines, both would count from 1. One evaluator is therefore expected even with a helper
// offered.
INSTANTIATE_TEST_SUITE_P(
    Views, CrewView,
    testing::Values(Shared{"Waves", u"", u"", u"Math.sin(x * 10) * Math.cos(y * 10)", 2},
                    Shared{"LibraryAndAGlobalNumber", u"a = 0.5",
                           u"function f(x, y) { return x * a; }",
                           u"x > 2.5 ? undefined : y < -0.5 ? 'low ' + y : f(x, y) + y", 2},
                    Shared{"FailuresCarriedOn", u"", u"", u"if (x * y > 1) throw 'far ' + x; x", 2},
                    Shared{"ACountInAGlobal", u"", u"",
                           u"if (typeof count === 'undefined') count = 0; ++count", 1}),
    [](const testing::TestParamInfo<Shared>& test) { return std::string(test.param.name); });

// Esc stops every evaluator at once, the helpers' points in progress too.
TEST(Crew, AStopEndsEveryEvaluatorsPointInProgress) {
    EvaluatorCrew crew(NewEvaluator(), 1);
    JsEval eval;
    const ViewJob job = Job(u"", u"while (true) {}");
    ViewTeam team(eval, job, &crew);
    std::atomic<bool> yield{false};
    std::vector<PointOutcome> outcomes;
    // The 300 ms let the endless points start. The yield flag is set before the two stops, so that
    // an evaluator whose point has just been ended can find it set instead of starting the next.
    // RequestStop reaches the team's own engine, crew.Stop the helper's.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        yield = true;
        eval.RequestStop();
        crew.Stop();
    });
    QElapsedTimer clock;
    clock.start();
    const std::vector<ViewPoint> points = EveryPoint(job);
    team.Evaluate(points, yield, outcomes);
    stopper.join();
    // Well within the ten seconds that a point may take.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(team.Evaluators(), 2);
    // The first point, stopped mid-way; the helper's point stopped too is
    // left out with the rest, since one before it is.
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].state, PointState::Failed);
    EXPECT_EQ(outcomes[0].text, u"Error: stopped");
}

// An engine that cannot start leaves fewer helpers, never a failed view.
TEST(Crew, KeepsTheHelpersThatCouldBeMade) {
    int made = 0;
    EvaluatorCrew crew(
        [&made]() -> std::unique_ptr<JsEval> {
            // The first call makes an engine and the second throws, so of the three helpers asked
            // for one remains.
            if (++made > 1)
                throw std::runtime_error("no engine");
            return std::make_unique<JsEval>();
        },
        3);
    EXPECT_EQ(crew.Count(), 1);
    const ViewJob job = Job(u"", u"x * y");
    ExpectSameOutcomes(Evaluate(job, &crew).outcomes, Evaluate(job, nullptr).outcomes);
}

TEST(Crew, WantsAsManyEvaluatorsAsTheEnvironmentSays) {
    qputenv("QUORV_THREADS", QByteArray("3"));
    EXPECT_EQ(EvaluatorCrew::EvaluatorsWanted(), 3);
    // Text that is no number still gives a count of at least 1.
    qputenv("QUORV_THREADS", QByteArray("none"));
    EXPECT_GE(EvaluatorCrew::EvaluatorsWanted(), 1);
    // The variable belongs to the whole process, so it is removed before other tests run.
    qunsetenv("QUORV_THREADS");
}

} // namespace
