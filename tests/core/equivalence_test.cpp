#include "JsEval.h"
#include "equivalence_corpus.h"
#include "outcome.h"
#include "path_comparison.h"
#include "prepared.h"
#include "script.h"
#include "store.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

using JsEvaluator::JsEval;
using JsEvaluator::RunScope;

namespace {

class PreparedSweepEquivalence : public ::testing::TestWithParam<Piece> {};

// Every expression, and the library's own probes, with one library.
std::vector<Piece> ExpressionsFor(const Piece& library) {
    std::vector<Piece> expressions = CorpusExpressions();
    for (const Probe& probe : library.probes)
        expressions.push_back({"probe", probe.text, probe.fastest});
    return expressions;
}

// Each point's outcome through RunEach, the points whose prelude texts have
// the same lengths in one call, going on after a failing point as a view does.
std::vector<Outcome> RowsOutcomes(PreparedSweep& sweep, std::span<const Point> points) {
    std::vector<Outcome> outcomes;
    while (outcomes.size() < points.size()) {
        std::size_t end = 0;
        try {
            RunSameLengths(sweep, points, outcomes.size(), end,
                           [&](const JsEvaluator::RunValue& value) {
                               outcomes.push_back(Result(RunValueText(value)));
                           });
        } catch (const JsEvaluator::JsError& error) {
            outcomes.push_back(Failure(error.Description()));
        }
    }
    return outcomes;
}

// Each point runs once on each path, and the prepared runs, in a scope of
// their own or in the shared one, one by one or in rows, must give what the
// full script gives, failure texts included: the sweep never runs a point
// again.
TEST_P(PreparedSweepEquivalence, GivesTheFullScriptsResultsAndFailures) {
    const Piece& library = GetParam();
    // Every path sees the same points in the same order, so whatever the
    // scripts leave on their globals stays alike.
    JsEval full;
    JsEval fresh;
    JsEval shared;
    JsEval rows;
    for (const Piece& expression : ExpressionsFor(library)) {
        SCOPED_TRACE("library " + Utf8(library.text) + " | expression " + Utf8(expression.text));
        const SweepPath fastest = std::max(library.fastest, expression.fastest);
        const auto freshSweep =
            PreparedSweep::Make(fresh, library.text, expression.text, RunScope::Fresh);
        const auto sharedSweep =
            PreparedSweep::Make(shared, library.text, expression.text, RunScope::Global);
        EXPECT_EQ(freshSweep == nullptr, fastest == SweepPath::FullScript);
        EXPECT_EQ(sharedSweep == nullptr, fastest == SweepPath::FullScript);
        if (!freshSweep || !sharedSweep)
            continue;
        EXPECT_EQ(freshSweep->Scope(), RunScope::Fresh);
        EXPECT_EQ(sharedSweep->Scope(),
                  fastest == SweepPath::Shared ? RunScope::Global : RunScope::Fresh);
        const auto rowsSweep =
            PreparedSweep::Make(rows, library.text, expression.text, RunScope::Global);
        const std::vector<Outcome> inRows = RowsOutcomes(*rowsSweep, CorpusPoints());
        std::size_t next = 0;
        for (const Point& point : CorpusPoints()) {
            const double x = CALC_PreludeValue(point.x);
            const double y = CALC_PreludeValue(point.y);
            const Outcome expected = OutcomeOf([&] {
                return full.Eval(CALC_Script(library.text, expression.text, point.x, point.y));
            });
            ASSERT_EQ(OutcomeOf([&] { return freshSweep->Run(x, y); }), expected)
                << "fresh scope at " << point.x << ", " << point.y;
            ASSERT_EQ(OutcomeOf([&] { return sharedSweep->Run(x, y); }), expected)
                << "shared scope at " << point.x << ", " << point.y;
            ASSERT_EQ(inRows[next++], expected) << "rows at " << point.x << ", " << point.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PreparedSweepEquivalence, ::testing::ValuesIn(CorpusLibraries()),
                         [](const auto& info) { return info.param.name; });

// The sweep's own scripts run in rows where the expression ends in an
// expression statement, whatever its operators, libraries of functions
// included.
TEST(PreparedSweepTest, ExpressionsRunInRows) {
    struct Case {
        const char16_t* library;
        const char16_t* expression;
        bool inRows;
    };
    const Case cases[] = {
        {u"", u"Math.sin(x*10)*Math.cos(y*10)", true},
        {u"", u"x > 0 ? x : y", true},
        {u"", u"r = x, r * y", true},
        {u"function f(a) { return a * a }", u"f(x) + y", true},
        {u"", u"let k = 2;k > 0 ? k : y", false},
        {u"", u"if (x > 0) 1; else 2", false},
    };
    JsEval eval;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.expression));
        const auto sweep = PreparedSweep::Make(eval, c.library, c.expression, RunScope::Global);
        ASSERT_NE(sweep, nullptr);
        EXPECT_EQ(sweep->RunsInRows(), c.inRows);
    }
}

TEST(PreparedSweepTest, RefusesPositionsNoPreludeCanWrite) {
    JsEval eval;
    const auto sweep = PreparedSweep::Make(eval, u"", u"x + y", RunScope::Global);
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(OutcomeOf([&] { return sweep->Run(NAN, 0); }).failed);
    EXPECT_TRUE(OutcomeOf([&] { return sweep->Run(0, -INFINITY); }).failed);
    EXPECT_EQ(sweep->Run(1, 2), u"3");
}

// What one whole sweep leaves behind, cell by cell and bit by bit.
struct SweepRecord {
    std::optional<std::u16string> failure;
    int started = 0;
    std::vector<std::uint64_t> cells;
    std::u16string probe;
};

std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

SweepRecord RecordSweep(const SideEffectCase& c, SweepPath path) {
    JsEval eval; // fresh globals for each side
    SweepRecord record;
    const SweepJob job{.library = c.library,
                       .expression = c.expression,
                       .x0 = -1,
                       .x1 = 1,
                       .y0 = -2,
                       .y1 = 2,
                       .path = path};
    const SweepResult result =
        CALC_RunSweep(eval, job, [&](int started) { record.started = started; });
    record.failure = result.failure;
    for (const ret_cell& cell : result.grid.cells) {
        record.cells.insert(record.cells.end(),
                            {std::uint64_t(cell.err), Bits(cell.val), Bits(cell.plot)});
    }
    record.probe = OutcomeOf([&] { return eval.Eval(c.probe); }).text;
    return record;
}

class SideEffectEquivalence : public ::testing::TestWithParam<SideEffectCase> {};

// Scripts whose points depend on the points before them: every path must run
// each point exactly once, in the same order.
TEST_P(SideEffectEquivalence, EveryPathLeavesTheSameGridFailureAndGlobals) {
    const SideEffectCase& c = GetParam();
    const SweepRecord full = RecordSweep(c, SweepPath::FullScript);
    ASSERT_EQ(full.failure.has_value(), c.failureStart.has_value());
    if (c.failureStart) {
        EXPECT_EQ(full.failure->substr(0, c.failureStart->size()), *c.failureStart);
    }
    EXPECT_EQ(full.started, c.failingPoint.value_or(GRID_SIZE * GRID_SIZE));
    EXPECT_EQ(full.probe, c.probeAfter);
    for (const SweepPath path : {SweepPath::Prepared, SweepPath::Shared, SweepPath::Rows}) {
        SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path));
        const SweepRecord prepared = RecordSweep(c, path);
        EXPECT_EQ(prepared.failure, full.failure);
        EXPECT_EQ(prepared.started, full.started);
        EXPECT_EQ(prepared.probe, full.probe);
        EXPECT_TRUE(prepared.cells == full.cells);
    }
    JsEval eval;
    const auto sweep = PreparedSweep::Make(eval, c.library, c.expression, RunScope::Global);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->Scope(), c.fastest == SweepPath::Shared ? RunScope::Global : RunScope::Fresh);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SideEffectEquivalence, ::testing::ValuesIn(SideEffectCases()),
                         [](const auto& info) { return info.param.name; });

class EveryWayEquivalence : public ::testing::TestWithParam<PathCase> {};

// Simple Mode and every sweep path, each in an evaluator of its own, against
// the full scripts in environments of their own: results, failures, the
// first failing point and the globals left behind.
TEST_P(EveryWayEquivalence, GivesTheFullScriptsResultsFailuresAndGlobals) {
    const PathCase& c = GetParam();
    const auto difference = PathsDifference(c.library, c.expression, CorpusPoints());
    EXPECT_FALSE(difference) << *difference;
}

INSTANTIATE_TEST_SUITE_P(Corpus, EveryWayEquivalence, ::testing::ValuesIn(PathCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
