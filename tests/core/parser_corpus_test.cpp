// Every script of the parser conformance corpus, a few thousand small
// programs of every syntax the language has, runs every way Quorv runs a
// script: as the library of a sweep and as its expression.
#include "parser_corpus.h"
#include "path_comparison.h"

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace {

// ctest runs the shards side by side; each takes every SHARD_COUNT-th
// program, which spreads the slow ones over all of them.
constexpr int SHARD_COUNT = 8;

// The first two points' prelude texts have the same lengths, so the rows
// path runs them in one call; the others' lengths differ.
constexpr Point POINTS[] = {{0.5, 2}, {2, 0.5}, {-1, -0.04}, {100000, 1.0 / 3}};

class ParserCorpus : public ::testing::TestWithParam<int> {};

// Each way must give what the full script of each point gives: results,
// failure texts, the first failing point and the globals left behind.
TEST_P(ParserCorpus, EveryScriptRunsAlikeEveryWay) {
    std::vector<ParserProgram> programs;
    try {
        programs = ReadParserPrograms(QUORV_PARSER_TESTS);
    } catch (const std::exception& error) {
        FAIL() << "The parser test corpus is not installed (" << error.what()
               << "): install it with tools/deps.sh test";
    }
    // A loop that never ends is stopped, and a stop tells nothing.
    JsEvaluator::Limits limits;
    limits.time = std::chrono::milliseconds(250);
    for (std::size_t i = GetParam(); i < programs.size(); i += SHARD_COUNT) {
        const ParserProgram& program = programs[i];
        // Programs that read the clock, chance or the collector give each
        // run its own answer, so no two ways could be held to agree.
        if (!Repeatable(program.text))
            continue;
        if (const auto difference = PathsDifference(program.text, u"x*y+1", POINTS, limits))
            ADD_FAILURE() << program.file << " as the library:\n" << *difference;
        if (const auto difference = PathsDifference(u"", program.text, POINTS, limits))
            ADD_FAILURE() << program.file << " as the expression:\n" << *difference;
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, ParserCorpus, ::testing::Range(0, SHARD_COUNT));

} // namespace
