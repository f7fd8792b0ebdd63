#include "compute.h"

#include "calc.h"
#include "plotview.h"
#include "sweep.h"

#include <atomic>
#include <vector>

Expected<QString, QString> CLI_Calc(JsEvaluator::JsEval& eval, const QString& library,
                                    const CliOptions& options) {
    const SimpleOutcome outcome = CALC_Simple(
        eval, library.toStdU16String(), options.expression.toStdU16String(), options.formatIndex);
    if (!outcome)
        return Unexpected(QString::fromStdU16String(outcome.error()));
    return QString::fromStdU16String(*outcome);
}

Expected<void, QString> CLI_Sweep(JsEvaluator::JsEval& eval, const QString& library,
                                  const CliOptions& options) {
    const SweepJob job{.library = library.toStdU16String(),
                       .expression = options.expression.toStdU16String(),
                       .formatIndex = options.formatIndex,
                       .ranges = options.ranges,
                       .folding = options.fold};
    const SweepResult swept = CALC_RunSweep(eval, job);
    CALC_StoreGrid(swept.grid);
    if (swept.failure)
        return Unexpected(QString::fromStdU16String(*swept.failure));
    return {};
}

CliView CLI_View(JsEvaluator::JsEval& eval, const QString& library, const CliOptions& options) {
    const ViewSource source{.library = library.toStdU16String(),
                            .expression = options.expression.toStdU16String(),
                            .formatIndex = options.formatIndex,
                            .folding = options.fold};
    const int width = options.viewSize.width();
    const int height = options.viewSize.height();
    CliView view{.job = GRAPH_PlotJob(source, options.ranges, options.viewSize, options.equalUnits),
                 .points = ViewPoints(width, height)};
    const std::unique_ptr<PointEvaluator> evaluator = CALC_ViewEvaluator(eval, view.job);
    const std::atomic<bool> never{false};
    std::vector<ViewPoint> row;
    for (int at = 0; at < height; ++at) {
        row.clear();
        for (int column = 0; column < width; ++column)
            row.push_back({column, at});
        evaluator->Evaluate(row, FailurePolicy::CarryOn, never,
                            [&view](PointOutcome&& outcome) { view.points.Add(outcome); });
    }
    return view;
}
