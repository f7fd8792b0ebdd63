/*
 * Builds the view once, then for each frame sets the parameter, evaluates the points, draws the
 * figure and hands it to one writer that yields the file at the end. A text that reads y keeps one
 * team and one point store across frames, while one that does not is sampled afresh as a curve
 * each time. Failed points are summed and reported beside the finished file, but a parameter that
 * cannot be set ends the run at once.
 */
#include "animation.h"

#include "compute.h"
#include "view_files.h"

#include "animation_file.h"
#include "figure_file.h"
#include "view_frames.h"
#include "view_team.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

Expected<void, QString> FramesEvaluated(std::size_t failed, int frames,
                                        const std::optional<std::u16string>& first) {
    if (failed == 0)
        return {};
    // The failure's text goes in last, so a %1 inside it stays as it is. With 3 points failing in
    // each of 20 frames this reads "60 points of 20 frames failed".
    return Unexpected(u"%1 points of %2 frames failed; the first: %3"_s.arg(failed).arg(frames).arg(
        QString::fromStdU16String(first.value_or(u"")).section(u'\n', 0, 0)));
}

} // namespace

Expected<CliFrames, QString> CLI_Animate(JsEvaluator::JsEval& eval, HelperEvaluators& helpers,
                                         const QString& library, const CliOptions& options) {
    // The options must hold an animation by now.
    const CliAnimation& animation = *options.animation;
    const AnimationSpan& span = animation.span;
    ViewJob base = CLI_ViewJob(library, options);
    const bool curve = !CALC_ViewReadsY(eval, base);
    if (curve) {
        CliOptions plain = options;
        plain.equalUnits = false;
        base = CLI_ViewJob(library, plain);
    }
    AnimationWriter writer(animation.kind, options.colours, animation.fps);
    CliView frame{.job = base, .points = ViewPoints(base.width, base.height)};
    // One team for every frame: only the parameter's value differs.
    std::unique_ptr<ViewTeam> team;
    std::size_t failed = 0;
    std::optional<std::u16string> firstFailure;
    for (int k = 0; k < span.frames; ++k) {
        Expected<ViewJob, std::u16string> job =
            CALC_FrameJob(eval, base, span.name, CALC_FrameValue(span, k));
        if (!job)
            return Unexpected(u"--animate: "_s + QString::fromStdU16String(job.error()));
        if (curve) {
            frame = CLI_CurveView(eval, &helpers, *std::move(job), options);
        } else {
            frame.job = *std::move(job);
            if (!team)
                team = std::make_unique<ViewTeam>(eval, base, &helpers);
            // The store still holds the previous frame's outcomes; left in, they would be counted
            // and drawn again.
            frame.points.Reset(base.width, base.height);
            CALC_EvaluateView(*team, frame.points, std::atomic<bool>{false});
        }
        failed += frame.points.Failed();
        if (!firstFailure)
            firstFailure = frame.points.FirstFailure();
        const ViewFigure figure = CLI_Figure(frame, options);
        writer.Add(GRAPH_FigureImage(figure.plan, figure.map));
    }
    return CliFrames{writer.Finish(), FramesEvaluated(failed, span.frames, firstFailure)};
}
