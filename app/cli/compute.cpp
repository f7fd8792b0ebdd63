#include "compute.h"

#include "calc.h"
#include "sweep.h"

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
