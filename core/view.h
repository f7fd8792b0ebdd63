#pragma once

#include "sweep.h"
#include "view_ranges.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace JsEvaluator {
class JsEval;
struct RunValue;
} // namespace JsEvaluator

class PreparedSweep;

// A view of the plot: a picture of width x height points over two ranges,
// its columns from left to right and its rows from top to bottom, each end
// of a range on the outermost points. Its points are evaluated by the rule of
// a sweep point, in any order and in batches, and a failing point does not
// end the others.
struct ViewJob {
    std::u16string library;
    std::u16string expression;
    int formatIndex = 0;
    bool folding = false;
    ViewRanges ranges;
    int width = 1;
    int height = 1;
    SweepPath path = SweepPath::Rows;
};

// The x of a column and the y of a row of the job's view.
double CALC_ViewX(const ViewJob& job, int column);
double CALC_ViewY(const ViewJob& job, int row);

// The same as the point's prelude gives them to the expression: read back
// from ten decimals, or exact where the axis's spacing is finer than those.
double CALC_ViewPreludeX(const ViewJob& job, int column);
double CALC_ViewPreludeY(const ViewJob& job, int row);

// The text the engine writes for a number: the shortest that reads back as
// the same double ("0.1", "1e-7", "-0" for negative zero).
std::string CALC_ShortestNumber(double v);

enum class PointState : std::uint8_t { NotComputed, Value, NotANumber, Failed };

struct ViewPoint {
    int column;
    int row;
};

struct PointOutcome {
    ViewPoint at;
    PointState state;
    double value;        // a Value's value, rounded for the integer formats
    double plot;         // the value drawn: value, or value folded
    std::u16string text; // NotANumber: the result; Failed: the description
};

// Evaluates the points of one view with one evaluator, on its thread: the
// script is compiled once for all batches where the sweep would compile it.
// Where a range's spacing is finer than the ten decimals of the sweep's
// prelude, the prelude writes that axis's numbers as their shortest text.
class ViewEvaluator {
public:
    ViewEvaluator(JsEvaluator::JsEval& eval, const ViewJob& job);
    ~ViewEvaluator();
    ViewEvaluator(const ViewEvaluator&) = delete;
    ViewEvaluator& operator=(const ViewEvaluator&) = delete;

    // Appends the outcome of each point in turn. Once `yield` is set, the
    // points not yet started are left out; the one whose evaluation the stop
    // that comes with it ended has failed with the stop's description.
    void Evaluate(std::span<const ViewPoint> points, const std::atomic<bool>& yield,
                  std::vector<PointOutcome>& outcomes);

private:
    struct Axis {
        std::vector<double> values; // the doubles the texts denote
        std::vector<std::u16string> texts;
    };

    static Axis MakeAxis(int count, bool shortest, double (*at)(const ViewJob&, int),
                         const ViewJob& job);
    // Whether the point runs through the prepared script: where the texts
    // of its position are long enough to stand for its bound names.
    bool Prepared(ViewPoint point) const;
    // Points run through the prepared script can share a call into the
    // engine where the texts of their positions have the same lengths.
    bool SameGroup(ViewPoint a, ViewPoint b) const;
    // Appends the outcome of each point in turn; throws at the first failure.
    void EvaluateGroup(std::span<const ViewPoint> points, std::vector<PointOutcome>& outcomes);
    PointOutcome Outcome(ViewPoint point, const JsEvaluator::RunValue& result) const;

    JsEvaluator::JsEval& eval_;
    const ViewJob job_;
    Axis xs_;
    Axis ys_;
    std::unique_ptr<PreparedSweep> prepared_;
};
