#pragma once

#include "point_evaluator.h"
#include "store.h"
#include "sweep_grid.h"
#include "view_ranges.h"

#include <optional>
#include <string>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator

// Build it with designated initialisers: the fields mix texts, numbers and
// switches that a positional list would shift silently.
struct SweepJob {
    std::u16string library{};
    std::u16string expression{};
    int formatIndex = 0;
    ViewRanges ranges{{0, 1}, {0, 1}};
    int width = GRID_SIZE;  // x samples
    int height = GRID_SIZE; // y samples
    bool folding = false;
};

struct SweepResult {
    SweepGrid grid;
    std::optional<std::u16string> failure;
    // The point whose failure ended the sweep, by its x and y indexes.
    std::optional<ViewPoint> failingPoint{};
    // It ended because it was asked to stop, as by Esc: the user found it slow.
    bool stopped = false;
};

// A whole sweep of the job's grid: every point once (x index outer, y index
// inner), folded as the job says, each as its full script would run. The
// first failure ends the evaluations; it is returned with its point, and the
// later cells stay reset. JsEval::RequestStop from another thread stops it as
// a failure ("Error: stopped") at the point in progress or the next. It runs
// on the calling thread; the grid is a value of its own, which the caller
// hands to other threads once the sweep is done.
SweepResult CALC_RunSweep(JsEvaluator::JsEval& eval, const SweepJob& job,
                          const PointProgress& progress = {});
