#include "JsEval.h"
#include "equivalence_corpus.h"
#include "outcome.h"
#include "prepared.h"
#include "script.h"
#include "store.h"
#include "sweep.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using JsEvaluator::JsEval;

namespace {

class PreparedSweepEquivalence : public ::testing::TestWithParam<Piece> {};

// Every expression, and the library's own probes, with one library.
std::vector<Piece> ExpressionsFor(const Piece& library) {
    std::vector<Piece> expressions = CorpusExpressions();
    for (const std::u16string& probe : library.probes)
        expressions.push_back({"probe", probe});
    return expressions;
}

// Each point runs once on each side, and the prepared run must give what the
// full script gives, its failure text included: the sweep never runs a point
// again.
TEST_P(PreparedSweepEquivalence, GivesTheFullScriptsResultsAndFailures) {
    const Piece& library = GetParam();
    // Both sides see the same points in the same order, so whatever the
    // scripts leave on their globals stays alike.
    JsEval full;
    JsEval prepared;
    for (const Piece& expression : ExpressionsFor(library)) {
        SCOPED_TRACE("library " + Utf8(library.text) + " | expression " + Utf8(expression.text));
        const auto sweep = PreparedSweep::Make(prepared, library.text, expression.text);
        EXPECT_EQ(sweep == nullptr, library.breaksPreparing || expression.breaksPreparing);
        if (!sweep)
            continue;
        for (const Point& point : CorpusPoints()) {
            const std::u16string script =
                CALC_Script(library.text, expression.text, point.x, point.y);
            ASSERT_EQ(OutcomeOf([&] {
                          return sweep->Run(CALC_PreludeValue(point.x), CALC_PreludeValue(point.y));
                      }),
                      OutcomeOf([&] { return full.Eval(script); }))
                << "at " << point.x << ", " << point.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PreparedSweepEquivalence, ::testing::ValuesIn(CorpusLibraries()),
                         [](const auto& info) { return info.param.name; });

TEST(PreparedSweepTest, RefusesPositionsNoPreludeCanWrite) {
    JsEval eval;
    const auto sweep = PreparedSweep::Make(eval, u"", u"x + y");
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
    SweepJob job{c.library, c.expression, 0, -1, 1, -2, 2};
    job.path = path;
    record.failure = CALC_RunSweep(eval, job, [&](int started) { record.started = started; });
    for (const auto& row : ret_2d) {
        for (const ret_cell& cell : row) {
            record.cells.insert(record.cells.end(),
                                {std::uint64_t(cell.err), Bits(cell.val), Bits(cell.plot)});
        }
    }
    record.probe = OutcomeOf([&] { return eval.Eval(c.probe); }).text;
    return record;
}

class SideEffectEquivalence : public ::testing::TestWithParam<SideEffectCase> {};

// Scripts whose points depend on the points before them: both paths must run
// each point exactly once, in the same order.
TEST_P(SideEffectEquivalence, BothPathsLeaveTheSameGridFailureAndGlobals) {
    const SideEffectCase& c = GetParam();
    const SweepRecord full = RecordSweep(c, SweepPath::FullScript);
    const SweepRecord prepared = RecordSweep(c, SweepPath::Prepared);
    ASSERT_EQ(full.failure.has_value(), c.failureStart.has_value());
    if (c.failureStart) {
        EXPECT_EQ(full.failure->substr(0, c.failureStart->size()), *c.failureStart);
    }
    EXPECT_EQ(full.started, c.failingPoint.value_or(GRID_SIZE * GRID_SIZE));
    EXPECT_EQ(full.probe, c.probeAfter);
    EXPECT_EQ(prepared.failure, full.failure);
    EXPECT_EQ(prepared.started, full.started);
    EXPECT_EQ(prepared.probe, full.probe);
    EXPECT_TRUE(prepared.cells == full.cells);
}

INSTANTIATE_TEST_SUITE_P(Corpus, SideEffectEquivalence, ::testing::ValuesIn(SideEffectCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
