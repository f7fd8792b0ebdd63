#include "JsEval.h"
#include "equivalence_corpus.h"
#include "outcome.h"
#include "path_comparison.h"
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
using JsEvaluator::ProgramForm;

namespace {

class ProgramEquivalence : public ::testing::TestWithParam<Piece> {};

// Every expression, and the library's own probes, with one library.
std::vector<Piece> ExpressionsFor(const Piece& library) {
    std::vector<Piece> expressions = CorpusExpressions();
    for (const Probe& probe : library.probes)
        expressions.push_back({"probe", probe.text, probe.fastest});
    return expressions;
}

// Whether a program took the form a piece of the corpus allows, when its
// evaluator allows no form faster than `allowed`: the shared scope allows
// rows where the text ends in an expression statement with room before it.
bool TookItsForm(ProgramForm taken, ProgramForm fastest, ProgramForm allowed) {
    const ProgramForm expected = std::max(fastest, allowed);
    return taken == expected || (expected == ProgramForm::Shared && allowed == ProgramForm::Rows &&
                                 taken == ProgramForm::Rows);
}

// Each point runs once in each form, and the programs, in a scope of their
// own or in the shared one, one by one or in rows, must give what the full
// script gives, failure texts included: the sweep never runs a point again.
TEST_P(ProgramEquivalence, GivesTheFullScriptsResultsAndFailures) {
    const Piece& library = GetParam();
    // Every form sees the same points in the same order, so whatever the
    // scripts leave on their globals stays alike.
    JsEval full;
    struct Form {
        const char* name;
        ProgramForm allowed;
        JsEval eval;
    } forms[] = {{"prepared", ProgramForm::Prepared, {}},
                 {"shared", ProgramForm::Shared, {}},
                 {"rows", ProgramForm::Rows, {}}};
    for (Form& form : forms)
        form.eval.SetFastestFormForTesting(form.allowed);
    for (const Piece& expression : ExpressionsFor(library)) {
        SCOPED_TRACE("library " + Utf8(library.text) + " | expression " + Utf8(expression.text));
        const ProgramForm fastest = std::max(library.fastest, expression.fastest);
        std::vector<Outcome> expected;
        for (const Point& point : CorpusPoints()) {
            expected.push_back(OutcomeOf([&] {
                return full.EvalAsWritten(
                    CALC_Script(library.text, expression.text, point.x, point.y));
            }));
        }
        for (Form& form : forms) {
            SCOPED_TRACE(form.name);
            const auto program =
                form.eval.Prepare(CALC_PointTemplate(library.text, expression.text));
            EXPECT_TRUE(TookItsForm(program->Form(), fastest, form.allowed))
                << "took form " << static_cast<int>(program->Form());
            ASSERT_EQ(OutcomesAtPoints(*program, CorpusPoints(), false), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ProgramEquivalence, ::testing::ValuesIn(CorpusLibraries()),
                         [](const auto& test) { return test.param.name; });

// The sweep's own scripts run in rows where the expression ends in an
// expression statement, whatever its operators, libraries of functions
// included.
TEST(PointProgramTest, ExpressionsRunInRows) {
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
        EXPECT_EQ(eval.Prepare(CALC_PointTemplate(c.library, c.expression))->Form(),
                  c.inRows ? ProgramForm::Rows : ProgramForm::Shared);
    }
}

// The library's functions that only calls name and that read nothing of a
// point are made once for the rows of a sweep; a function that a point may
// hold, give properties, make with `new` or have read its x stays its own.
TEST(PointProgramTest, FunctionsMadeOnceWhereNoPointCanTell) {
    struct Case {
        std::u16string library;
        std::u16string expression;
        std::vector<std::u16string> madeOnce;
    };
    std::vector<Case> cases = {
        {u"function sq(a) { return a * a } function poly(a, b) { return sq(a) + sq(b) }",
         u"poly(x, y)",
         {u"sq", u"poly"}},
        {u"function same(a) { return a }", u"(globalThis.f ||= same) === same", {}},
        {u"function counter() { counter.n = 1; return 2 }", u"counter() + x", {}},
        {u"function self() { return self } function id(a) { return a }", u"id(self())", {u"id"}},
        {u"function twice(a) { return a * 2 } function withX(a) { return twice(a) + x }",
         u"withX(y)",
         {u"twice"}},
        {u"function P(a) { this.a = a }", u"new P(x).a", {}},
        {u"function* g() { yield x }", u"g().next().value", {}},
        {u"async function h() { return 1 }", u"h(), x", {}},
        {u"function f(a) { return a }", u"var f = 2; f + x", {}},
        {u"var k = 1; function a1() { return k } function a2() { return a1() }", u"a2() + x", {}},
        {u"function late() { return 1 }", u"let q = late(); q + x", {u"late"}},
        {u"/* first */ function one() { return 1 }\n  function two() { return one() + 1 }",
         u"two() * x",
         {u"one", u"two"}},
        // The blanks in its place would move the columns after it.
        {u"function smile() { return '\U0001F600' }", u"smile() + x", {}},
    };
    for (const Piece& library : CorpusLibraries()) {
        if (library.name == "FunctionsAmongLineBreaksAndAstralCharacters")
            cases.push_back({library.text, u"a2(x) + a4()", {u"a1", u"a2", u"a3", u"a4", u"a5"}});
    }
    JsEval eval;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.library) + " | " + Utf8(c.expression));
        const auto program = eval.Prepare(CALC_PointTemplate(c.library, c.expression));
        EXPECT_EQ(program->FunctionsMadeOnce(), c.madeOnce);
    }
}

// A position the prelude writes as a name runs as its full script.
TEST(PointProgramTest, PositionsThatAreNoNumbersRunAsFullScripts) {
    JsEval eval;
    const auto program = eval.Prepare(CALC_PointTemplate(u"", u"x + y"));
    ASSERT_EQ(program->Form(), ProgramForm::Rows);
    const std::vector<Point> points{{1, 2}, {NAN, 0}, {0, -INFINITY}, {0.5, 0.25}};
    const std::vector<Outcome> expected{
        Result(u"3"), Failure(u"ReferenceError: nan is not defined\n@1:8"),
        Failure(u"ReferenceError: inf is not defined\n@1:28"), Result(u"0.75")};
    EXPECT_EQ(OutcomesAtPoints(*program, points, false), expected);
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

SweepRecord RecordSweep(const SideEffectCase& c, ProgramForm form) {
    JsEval eval; // fresh globals for each side
    eval.SetFastestFormForTesting(form);
    SweepRecord record;
    const SweepJob job{
        .library = c.library, .expression = c.expression, .ranges = {{-1, 1}, {-2, 2}}};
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
    const SweepRecord full = RecordSweep(c, ProgramForm::FullScript);
    ASSERT_EQ(full.failure.has_value(), c.failureStart.has_value());
    if (c.failureStart) {
        EXPECT_EQ(full.failure->substr(0, c.failureStart->size()), *c.failureStart);
    }
    EXPECT_EQ(full.started, c.failingPoint.value_or(GRID_SIZE * GRID_SIZE));
    EXPECT_EQ(full.probe, c.probeAfter);
    for (const ProgramForm form : {ProgramForm::Prepared, ProgramForm::Shared, ProgramForm::Rows}) {
        SCOPED_TRACE(testing::Message() << "form " << static_cast<int>(form));
        const SweepRecord prepared = RecordSweep(c, form);
        EXPECT_EQ(prepared.failure, full.failure);
        EXPECT_EQ(prepared.started, full.started);
        EXPECT_EQ(prepared.probe, full.probe);
        EXPECT_TRUE(prepared.cells == full.cells);
    }
    JsEval eval;
    EXPECT_TRUE(TookItsForm(eval.Prepare(CALC_PointTemplate(c.library, c.expression))->Form(),
                            c.fastest, ProgramForm::Rows));
}

INSTANTIATE_TEST_SUITE_P(Corpus, SideEffectEquivalence, ::testing::ValuesIn(SideEffectCases()),
                         [](const auto& test) { return test.param.name; });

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
                         [](const auto& test) { return test.param.name; });

} // namespace
