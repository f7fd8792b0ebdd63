#pragma once

#include "store.h"
#include "sweep_grid.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator

class PreparedSweep;

// How a sweep evaluates its points. Prepared compiles the script once when
// that gives results identical to the full script of each point, and
// otherwise evaluates each point's full script; FullScript always does the
// latter (for comparison and benchmarks). Shared is Prepared with every
// point run in the global scope itself where nothing in the script reaches
// its scope as an object: its declarations, x and y among them, live in a
// block of each point. That saves an environment per point and lets the
// engine compile it to machine code. Rows is Shared with many points run in
// one call into the engine where the script ends in an expression statement
// that can hand its value over in place. Ordered fastest first.
enum class SweepPath { Rows, Shared, Prepared, FullScript };

// Build it with designated initialisers: the fields mix texts, numbers and
// switches that a positional list would shift silently.
struct SweepJob {
    std::u16string library{};
    std::u16string expression{};
    int formatIndex = 0;
    double x0 = 0;
    double x1 = 1;
    double y0 = 0;
    double y1 = 1;
    int width = GRID_SIZE;  // x samples
    int height = GRID_SIZE; // y samples
    bool folding = false;
    SweepPath path = SweepPath::Rows;
};

// The compiled form in which `path` runs the points of library and expression,
// or nothing where it evaluates each point's full script.
std::unique_ptr<PreparedSweep> CALC_PrepareSweep(JsEvaluator::JsEval& eval,
                                                 const std::u16string& library,
                                                 const std::u16string& expression, SweepPath path);

// Called before each point with the number of points started so far in the
// call; where one call into the engine evaluates many points, from within
// that call. It runs on the evaluating thread, so it must be cheap, touch
// nothing another thread reads without synchronisation (an atomic count)
// and not use the evaluator.
using SweepProgress = std::function<void(int started)>;

struct GridPoint {
    int i; // x sample
    int j; // y sample
};

// A sweep over a grid of any size that may evaluate its points in stages:
// a coarse subset first, the rest later. Each point is evaluated at most
// once however often it is asked for, and the compiled script is kept from
// call to call. The first failure ends the sweep: later calls evaluate
// nothing and return it again. JsEval::RequestStop from another thread stops
// it as a failure ("Error: stopped") at the point in progress or the next.
// Everything runs on the calling thread; the grid is a value of the sweep's
// own, which the caller hands to other threads once the sweep is done.
class GridSweep {
public:
    GridSweep(JsEvaluator::JsEval& eval, SweepJob job);
    ~GridSweep();
    GridSweep(const GridSweep&) = delete;
    GridSweep& operator=(const GridSweep&) = delete;

    // Evaluates the points given, in their order, skipping those evaluated
    // before. The description of the first failure, if any. Throws
    // std::out_of_range, before evaluating anything, for a point off the grid.
    std::optional<std::u16string> Evaluate(std::span<const GridPoint> points,
                                           const SweepProgress& progress = {});
    // Every point, x index outer and y index inner.
    std::optional<std::u16string> EvaluateAll(const SweepProgress& progress = {});

    const SweepGrid& Grid() const { return grid_; }
    // Hands the grid over; the sweep is done with it.
    SweepGrid TakeGrid() { return std::move(grid_); }

private:
    class Points;

    JsEvaluator::JsEval& eval_;
    const SweepJob job_;
    SweepGrid grid_;
    std::vector<bool> evaluated_;
    std::unique_ptr<Points> points_;
    std::optional<std::u16string> failure_;
};

struct SweepResult {
    SweepGrid grid;
    std::optional<std::u16string> failure;
};

// A whole sweep of the job's grid: every point once (x index outer, y index
// inner), folded as the job says. The first failure ends the evaluations; its
// description is returned and the later cells stay reset.
SweepResult CALC_RunSweep(JsEvaluator::JsEval& eval, const SweepJob& job,
                          const SweepProgress& progress = {});
