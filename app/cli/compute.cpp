#include "compute.h"

#include "calc.h"
#include "sweep.h"

namespace {

// The core gives a failure as the text the input box appends: a line break,
// then the description.
QString Description(const std::u16string& appended) {
    QString text = QString::fromStdU16String(appended);
    if (text.startsWith(u'\n'))
        text.remove(0, 1);
    return text;
}

} // namespace

CliCalcOutcome CLI_Calc(JsEvaluator::JsEval& eval, const QString& library,
                        const CliOptions& options) {
    const SimpleOutcome outcome = CALC_Simple(
        eval, library.toStdU16String(), options.expression.toStdU16String(), options.formatIndex);
    if (outcome.failed)
        return {true, Description(outcome.text)};
    return {false, QString::fromStdU16String(outcome.text)};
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
        return Description(*swept.failure);
    return std::nullopt;
}
