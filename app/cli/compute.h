#pragma once

#include "expected.h"
#include "options.h"
#include "view.h"
#include "view_points.h"

#include <QString>

namespace JsEvaluator {
class JsEval;
} // namespace JsEvaluator
class HelperEvaluators;

// Every call into the evaluation core that the command line makes.

// Gives the evaluator the globals of --param, as assignments would, before
// it evaluates anything. False where the engine could not.
bool CLI_SetParams(JsEvaluator::JsEval& eval, const CliOptions& options);

// One Simple Mode evaluation of the options' expression: the text the input
// box would show, or the failure's description.
Expected<QString, QString> CLI_Calc(JsEvaluator::JsEval& eval, const QString& library,
                                    const CliOptions& options);

// One sweep into the result store, as the window's Calc runs it. Fails with the description of
// the failure that ended it early; the points computed before it stay, as the window shows them.
Expected<void, QString> CLI_Sweep(JsEvaluator::JsEval& eval, const QString& library,
                                  const CliOptions& options);

// The plot window's view of the options, its parameters not yet read.
ViewJob CLI_ViewJob(const QString& library, const CliOptions& options);

// The plot window's view of the options with every point evaluated: of a
// text that reads no y, the samples of its curve (core/curve.h) refined to
// the end, without equal units.
struct CliView {
    ViewJob job;
    ViewPoints points;
    bool curve = false;
};

// Evaluates the view's points row by row, or its curve's samples round by
// round on the options' value axis, with the outcomes that the plot window
// gives the same job; a failing point does not end the others. Where the
// points stand alone, `helpers` (which may be null) share them.
CliView CLI_View(JsEvaluator::JsEval& eval, HelperEvaluators* helpers, const QString& library,
                 const CliOptions& options);

// The curve of a view whose text reads no y, its parameters read: its
// samples refined to the end on the options' value axis.
CliView CLI_CurveView(JsEvaluator::JsEval& eval, HelperEvaluators* helpers, ViewJob job,
                      const CliOptions& options);
