/*
 * Turns a view job into what its evaluation needs: the coordinates of its columns and rows, the
 * names its texts read, and an evaluator over both axes. The ranges and sizes give the raw
 * coordinates, which are then put through the prelude's number text, with fixed decimals or
 * shortest form chosen for each axis separately. Parameters are found by listing the names the
 * script reads and keeping those whose globals hold numbers at that moment. Nothing is remembered
 * between calls, so a changed global shows only once the names are read again.
 */
#include "view.h"

#include "point_evaluator.h"
#include "script.h"

#include "JsEval.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using JsEvaluator::JsEval;

namespace {

// Points closer than this cannot be told apart by the prelude's ten decimals.
constexpr double FINEST_PRELUDE_SPACING = 1e-10;

bool FinerThanPrelude(int count, double from, double to) {
    // The range holds count - 1 gaps, and count > 1 guards that division; a single point has no
    // spacing and counts as not finer. The absolute value lets a range run downwards. From 0 to
    // 1e-8, 1001 points lie 1e-11 apart, which is finer, while 11 points lie 1e-9 apart, which is
    // not.
    return count > 1 && std::fabs(to - from) / (count - 1) < FINEST_PRELUDE_SPACING;
}

bool ShortestX(const ViewJob& job) {
    return FinerThanPrelude(job.width, job.ranges.x.from, job.ranges.x.to);
}

bool ShortestY(const ViewJob& job) {
    return FinerThanPrelude(job.height, job.ranges.y.from, job.ranges.y.to);
}

} // namespace

bool CALC_SamePoints(const ViewJob& a, const ViewJob& b) {
    return a.library == b.library && a.expression == b.expression && a.folding == b.folding &&
           a.ranges == b.ranges && a.width == b.width && a.height == b.height;
}

double CALC_ViewX(const ViewJob& job, int column) {
    return CALC_ViewX(job.ranges, job.width, column);
}

double CALC_ViewY(const ViewJob& job, int row) {
    return CALC_ViewY(job.ranges, job.height, row);
}

double CALC_ViewPreludeX(const ViewJob& job, int column) {
    return CALC_PreludeValue(CALC_ViewX(job, column), ShortestX(job));
}

double CALC_ViewPreludeY(const ViewJob& job, int row) {
    return CALC_PreludeValue(CALC_ViewY(job, row), ShortestY(job));
}

std::vector<ViewName> CALC_ViewNames(JsEval& eval, const ViewJob& job) {
    std::vector<ViewName> names;
    for (std::u16string& name : eval.FreeNames(CALC_Script(job.library, job.expression, 0, 0))) {
        // The number is asked for first; HasGlobal then only has to tell a global of another kind
        // from a missing one. The name is moved inside the branches, after the lookups have read
        // it.
        if (const std::optional<double> value = eval.GlobalNumber(name))
            names.push_back({std::move(name), ViewName::Held::Number, *value});
        else if (eval.HasGlobal(name))
            names.push_back({std::move(name), ViewName::Held::Other});
        else
            names.push_back({std::move(name), ViewName::Held::Absent});
    }
    return names;
}

bool CALC_ViewReadsY(JsEval& eval, const ViewJob& job) {
    // A y the text declares itself is still the one the prelude sets.
    const std::u16string script = CALC_Script(job.library, job.expression);
    const std::vector<std::u16string> free = eval.FreeNames(script);
    const std::vector<std::u16string> declared = eval.Inspect(script).declarations;
    const auto y = [](const std::u16string& name) { return name == u"y"; };
    return std::any_of(free.begin(), free.end(), y) ||
           std::any_of(declared.begin(), declared.end(), y);
}

std::vector<ViewParameter> CALC_ParametersAmong(const std::vector<ViewName>& names) {
    std::vector<ViewParameter> parameters;
    for (const ViewName& name : names) {
        // Dropping the other names keeps the order of the rest, which matters because views are
        // compared by their parameter lists element by element.
        if (name.held == ViewName::Held::Number)
            parameters.push_back({name.name, name.value});
    }
    return parameters;
}

std::vector<ViewParameter> CALC_ViewParameters(JsEval& eval, const ViewJob& job) {
    return CALC_ParametersAmong(CALC_ViewNames(eval, job));
}

std::unique_ptr<PointEvaluator> CALC_ViewEvaluator(JsEval& eval, const ViewJob& job) {
    // Width and height must not be negative: the cast would turn -1 into an enormous size.
    std::vector<double> xs(static_cast<std::size_t>(job.width));
    std::vector<double> ys(static_cast<std::size_t>(job.height));
    for (int column = 0; column < job.width; ++column)
        xs[static_cast<std::size_t>(column)] = CALC_ViewX(job, column);
    for (int row = 0; row < job.height; ++row)
        ys[static_cast<std::size_t>(row)] = CALC_ViewY(job, row);
    // The axes get the raw coordinates with the same shortest-text choice that CALC_ViewPreludeX
    // and CALC_ViewPreludeY make, so those two must change together with this call.
    return std::make_unique<PointEvaluator>(eval,
                                            PointSource{.library = job.library,
                                                        .expression = job.expression,
                                                        .folding = job.folding,
                                                        .rule = ValueRule::View},
                                            CALC_PreludeAxis(xs, ShortestX(job)),
                                            CALC_PreludeAxis(ys, ShortestY(job)));
}
