#include "equivalence_corpus.h"
#include "outcome.h"
#include "script.h"

#include <gtest/gtest.h>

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

// The sweep as the program runs it: the prepared run of each point, and the
// full script again where that run fails.
TEST_P(PreparedSweepEquivalence, GivesTheFullScriptsResultsAndFailures) {
    const Piece& library = GetParam();
    // Both paths see the same points in the same order, so whatever the
    // scripts leave on their globals stays alike.
    JsEval full;
    JsEval prepared;
    for (const Piece& expression : ExpressionsFor(library)) {
        SCOPED_TRACE("library " + Utf8(library.text) + " | expression " + Utf8(expression.text));
        const auto sweep = prepared.Prepare(library.text, expression.text);
        EXPECT_EQ(sweep == nullptr, library.breaksPreparing || expression.breaksPreparing);
        if (!sweep)
            continue;
        for (const Point& point : CorpusPoints()) {
            const std::u16string script =
                CALC_Script(library.text, expression.text, point.x, point.y);
            const Outcome expected = OutcomeOf([&] { return full.Eval(script); });
            Outcome outcome = OutcomeOf(
                [&] { return sweep->Run(CALC_PreludeValue(point.x), CALC_PreludeValue(point.y)); });
            if (outcome.failed) {
                // The prepared script keeps every source position, so even
                // its own failure text is the full script's.
                EXPECT_EQ(outcome, expected)
                    << "prepared failure at " << point.x << ", " << point.y;
                outcome = OutcomeOf([&] { return prepared.Eval(script); });
            }
            ASSERT_EQ(outcome, expected) << "at " << point.x << ", " << point.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PreparedSweepEquivalence, ::testing::ValuesIn(CorpusLibraries()),
                         [](const auto& info) { return info.param.name; });

} // namespace
