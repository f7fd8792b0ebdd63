#pragma once

#include "view_ranges.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class PointEvaluator;

// A global holding a number that a view's text reads, and its number when
// the view was made: a parameter of the view.
struct ViewParameter {
    std::u16string name;
    double value;
    bool operator==(const ViewParameter&) const = default;
};

// A view of the plot: a picture of width x height points over two ranges,
// its columns from left to right and its rows from top to bottom, each end
// of a range on the outermost points. Its points are evaluated as sweep
// points are, in any order and in batches, and a failing point does not end
// the others; their values are the numbers the expression gave, never
// rounded by a number format, and ±Infinity are numbers (ValueRule::View).
struct ViewJob {
    std::u16string library{};
    std::u16string expression{};
    bool folding = false;
    ViewRanges ranges;
    int width = 1;
    int height = 1;
    std::vector<ViewParameter> parameters{};
};

// Whether two jobs evaluate the same texts at the same points, whatever
// their parameters' values: one team may evaluate both.
bool CALC_SamePoints(const ViewJob& a, const ViewJob& b);

// The x of a column and the y of a row of the job's view.
double CALC_ViewX(const ViewJob& job, int column);
double CALC_ViewY(const ViewJob& job, int row);

// The same as the point's prelude gives them to the expression: read back
// from ten decimals, or exact where the axis's spacing is finer than those.
double CALC_ViewPreludeX(const ViewJob& job, int column);
double CALC_ViewPreludeY(const ViewJob& job, int row);

// A name that a view's library or expression reads without declaring it,
// and what the global of that name holds.
struct ViewName {
    enum class Held { Number, Absent, Other };
    std::u16string name;
    Held held;
    double value = 0; // a Number's
    bool operator==(const ViewName&) const = default;
};

// The names that the job's library and expression read without declaring
// them, leaving out the standard built-ins, in the order first read. Runs
// nothing.
std::vector<ViewName> CALC_ViewNames(JsEvaluator::JsEval& eval, const ViewJob& job);

// Whether the job's library or expression reads the point's y: else its
// view is a curve of f(x). Runs nothing.
bool CALC_ViewReadsY(JsEvaluator::JsEval& eval, const ViewJob& job);

// The names that hold numbers, in their order: the parameters.
std::vector<ViewParameter> CALC_ParametersAmong(const std::vector<ViewName>& names);

// The parameters that the job's library and expression read: of the names
// they read without declaring them, in the order first read, the globals of
// `eval` that hold numbers. Runs nothing.
std::vector<ViewParameter> CALC_ViewParameters(JsEvaluator::JsEval& eval, const ViewJob& job);

// The evaluator of a view's points, with the axes as their preludes write
// them: ten decimals, or the shortest text of each number on an axis whose
// spacing is finer than ten decimals tell apart.
std::unique_ptr<PointEvaluator> CALC_ViewEvaluator(JsEvaluator::JsEval& eval, const ViewJob& job);
