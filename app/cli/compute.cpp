/*
 * Turns the options into jobs for the evaluator and brings back text, a stored grid or a view's
 * points. Parameters must be set before the other calls for their expressions to see them. A view
 * first asks whether its text reads y: if so its whole lattice of points is evaluated in one pass,
 * if not a single row of samples is refined round by round.
 */
#include "compute.h"

#include "JsEval.h"
#include "calc.h"
#include "curve.h"
#include "plot_curve.h"
#include "plotview.h"
#include "sweep.h"
#include "view_frames.h"
#include "view_team.h"

#include <atomic>
#include <vector>

bool CLI_SetParams(JsEvaluator::JsEval& eval, const CliOptions& options) {
    std::vector<JsEvaluator::CarriedGlobal> globals;
    for (const CliParam& param : options.params)
        globals.push_back({param.name.toStdU16String(), JsEvaluator::CarriedValue{param.value}});
    // One call carries all the globals in the order of the options; with no parameters the list is
    // empty.
    return eval.SetGlobals(globals);
}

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
    // Stored before the failure is looked at, so that the points computed up to it are kept.
    CALC_StoreGrid(swept.grid);
    if (swept.failure)
        return Unexpected(QString::fromStdU16String(*swept.failure));
    return {};
}

ViewJob CLI_ViewJob(const QString& library, const CliOptions& options) {
    // The format is --calc's and the sweep's: a view's values are never rounded.
    const ViewSource source{.library = library.toStdU16String(),
                            .expression = options.expression.toStdU16String(),
                            .folding = options.fold};
    return GRAPH_PlotJob(source, options.ranges, options.viewSize, options.equalUnits);
}

CliView CLI_CurveView(JsEvaluator::JsEval& eval, HelperEvaluators* helpers, ViewJob job,
                      const CliOptions& options) {
    // Derived before the next line moves job away. The lattice's width sizes the single row of
    // samples, while view.job keeps the picture's own width and height for choosing the rounds.
    ViewJob lattice = CALC_CurveJob(job);
    CliView view{.job = std::move(job), .points = ViewPoints(lattice.width, 1), .curve = true};
    ViewTeam team(eval, lattice, helpers);
    const std::atomic<bool> never{false};
    // Each further round is chosen from the outcomes gathered so far, so those of this round must
    // be added before the next is asked for. An empty round ends the refinement.
    for (std::vector<ViewPoint> round = CALC_CurveFirstSamples(view.job.width); !round.empty();
         round = GRAPH_CurveNextRound(view.points, options.scale, view.job.height)) {
        std::vector<PointOutcome> outcomes;
        team.Evaluate(round, never, outcomes);
        for (const PointOutcome& outcome : outcomes)
            view.points.Add(outcome);
    }
    return view;
}

CliView CLI_View(JsEvaluator::JsEval& eval, HelperEvaluators* helpers, const QString& library,
                 const CliOptions& options) {
    ViewJob job = CLI_ViewJob(library, options);
    if (!CALC_ViewReadsY(eval, job)) {
        // Units of x and of f have nothing to share.
        CliOptions plain = options;
        // Only the copy changes: the job is built again from it, while the caller's options still
        // give the curve its value axis.
        plain.equalUnits = false;
        job = CLI_ViewJob(library, plain);
        job.parameters = CALC_ViewParameters(eval, job);
        return CLI_CurveView(eval, helpers, std::move(job), options);
    }
    CliView view{.job = std::move(job),
                 .points = ViewPoints(options.viewSize.width(), options.viewSize.height())};
    // Must come before the team is built, which takes its job from view.job; the local job has
    // been moved from.
    view.job.parameters = CALC_ViewParameters(eval, view.job);
    ViewTeam team(eval, view.job, helpers);
    CALC_EvaluateView(team, view.points, std::atomic<bool>{false});
    return view;
}
