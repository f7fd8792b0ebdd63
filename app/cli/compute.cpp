#include "compute.h"

#include "calc.h"
#include "plotview.h"
#include "sweep.h"

#include <atomic>
#include <vector>

CliCalcOutcome CLI_Calc(JsEvaluator::JsEval& eval, const QString& library,
                        const CliOptions& options) {
    const SimpleOutcome outcome = CALC_Simple(
        eval, library.toStdU16String(), options.expression.toStdU16String(), options.formatIndex);
    return {outcome.failed, QString::fromStdU16String(outcome.text)};
}

std::optional<QString> CLI_Sweep(JsEvaluator::JsEval& eval, const QString& library,
                                 const CliOptions& options) {
    const SweepJob job{.library = library.toStdU16String(),
                       .expression = options.expression.toStdU16String(),
                       .formatIndex = options.formatIndex,
                       .x0 = options.x.from,
                       .x1 = options.x.to,
                       .y0 = options.y.from,
                       .y1 = options.y.to,
                       .folding = options.fold};
    const SweepResult swept = CALC_RunSweep(eval, job);
    CALC_StoreGrid(swept.grid);
    if (swept.failure)
        return QString::fromStdU16String(*swept.failure);
    return std::nullopt;
}

CliView CLI_View(JsEvaluator::JsEval& eval, const QString& library, const CliOptions& options) {
    const int width = options.viewSize.width();
    const int height = options.viewSize.height();
    const ViewRanges asked{options.x.from, options.x.to, options.y.from, options.y.to};
    const ViewRanges shown =
        options.equalUnits ? GRAPH_PlotEqualUnits(asked, width, height) : asked;
    CliView view{.job = {.library = library.toStdU16String(),
                         .expression = options.expression.toStdU16String(),
                         .formatIndex = options.formatIndex,
                         .folding = options.fold,
                         .left = shown.x0,
                         .right = shown.x1,
                         .bottom = shown.y0,
                         .top = shown.y1,
                         .width = width,
                         .height = height},
                 .points = ViewPoints(width, height)};
    ViewEvaluator evaluator(eval, view.job);
    const std::atomic<bool> never{false};
    std::vector<ViewPoint> row;
    std::vector<PointOutcome> outcomes;
    for (int at = 0; at < height; ++at) {
        row.clear();
        for (int column = 0; column < width; ++column)
            row.push_back({column, at});
        outcomes.clear();
        evaluator.Evaluate(row, never, outcomes);
        for (const PointOutcome& outcome : outcomes)
            view.points.Add(outcome);
    }
    return view;
}
