#pragma once

#include "JsEval.h"

#include <cstddef>
#include <functional>

#include <optional>
#include <span>
#include <string>
#include <vector>

struct Point {
    double x;
    double y;
};

// Runs a library and an expression every way Quorv runs them, each way in an
// evaluator of its own: every sweep path over `points` in their order up to
// the first failure, where a sweep stops, the points dealt out to two
// evaluators in turn as a view shares them, and Simple Mode's text. Each is
// held against the full scripts compiled for an environment of their own,
// which no reading of the text can change, and so are the globals each
// leaves behind. Gives what differs, with both sides and the texts written
// as escaped literals, or nothing when all agree or a limit stopped a run
// (where that happens depends on the clock).
std::optional<std::string> PathsDifference(const std::u16string& library,
                                           const std::u16string& expression,
                                           std::span<const Point> points,
                                           const JsEvaluator::Limits& limits = {});

// Whether the text names nothing that reads the clock, chance or the
// collector, which give each run its own answer.
bool Repeatable(const std::u16string& text);

// The text as a double-quoted literal: printable ASCII as it is, all else
// escaped by UTF-16 unit.
std::string EscapedText(const std::u16string& text);

struct Outcome;

// The outcome of a point's program at each point, through one RunEach with
// the texts the preludes write: up to the first failure where
// `stopAtFailure`, as a sweep runs, else every point, as a view does.
std::vector<Outcome> OutcomesAtPoints(JsEvaluator::Program& program, std::span<const Point> points,
                                      bool stopAtFailure);
