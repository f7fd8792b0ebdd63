/*
 * Evaluates a whole grid on the calling thread and gathers the outcomes in one SweepResult. The
 * samples become prelude axes for a PointEvaluator, which hands each outcome to the store lambda;
 * that either fills the point's cell or records the failure.
 */
#include "sweep.h"

#include "grid.h"

#include <atomic>
#include <vector>

SweepResult CALC_RunSweep(JsEvaluator::JsEval& eval, const SweepJob& job,
                          const PointProgress& progress) {
    SweepResult result{CALC_MakeGrid(job.width, job.height, job.ranges), {}};
    SweepGrid& grid = result.grid;
    PointEvaluator evaluator(eval, {job.library, job.expression, job.formatIndex, job.folding},
                             CALC_PreludeAxis(grid.xs), CALC_PreludeAxis(grid.ys));
    std::vector<ViewPoint> points;
    points.reserve(grid.cells.size());
    for (int i = 0; i < grid.width; ++i) {
        for (int j = 0; j < grid.height; ++j)
            points.push_back({i, j});
    }
    // Stays false: a stop request reaches the sweep as a failure, not through this flag.
    const std::atomic<bool> never{false};
    const auto store = [&](PointOutcome&& outcome) {
        // Returning before the cell is touched leaves the failing point's cell in its reset state.
        if (outcome.state == PointState::Failed) {
            result.failure = std::move(outcome.text);
            result.failingPoint = outcome.at;
            return;
        }
        ret_cell& cell = grid.At(outcome.at.column, outcome.at.row);
        const bool valid = outcome.state == PointState::Value;
        cell.err = valid ? 0 : 1;
        cell.val = outcome.value;
        // An invalid cell keeps the reset pattern where it would be drawn.
        if (valid)
            cell.plot = outcome.plot;
    };
    evaluator.Evaluate(points, FailurePolicy::StopAtFirst, never, store, progress);
    return result;
}
