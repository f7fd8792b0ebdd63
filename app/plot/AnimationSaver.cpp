#include "AnimationSaver.h"

#include "EvaluationRunner.h"
#include "JsEval.h"
#include "curve.h"
#include "export.h"
#include "figure_file.h"
#include "plot_curve.h"
#include "view_file.h"
#include "view_points.h"
#include "view_team.h"

#include <QPointer>

#include <exception>

using JsEvaluator::JsEval;

namespace MIRTAL {

namespace {

// How soon a frame refused while other work ran is offered again.
constexpr int RETRY_MS = 10;

} // namespace

// The team of the save in progress; made, used and released on the
// evaluation thread only.
struct AnimationSaver::TeamSlot {
    std::uint64_t save = 0;
    std::unique_ptr<ViewTeam> team;
};

// One frame's points, handed to the evaluation thread and back as a value.
struct AnimationSaver::Frame {
    std::uint64_t save;
    int index;
    double value;
    std::shared_ptr<const ViewJob> base;
    std::optional<ViewJob> job; // with the parameters read once the value is set
    ViewPoints points;
    std::optional<std::u16string> failure; // the value could not be set
    // A curve's frame: the scale that sets its value axis, the samples of
    // its round not yet computed, and whether a round added none.
    std::optional<ScaleChoice> curve;
    std::vector<ViewPoint> round;
    bool done = false;

    bool Finished() const { return curve ? done : points.Computed() == points.Size(); }
};

AnimationSaver::AnimationSaver(EvaluationRunner& runner, QObject* parent)
    : QObject(parent), runner_(runner), slot_(std::make_shared<TeamSlot>()) {
    retry_.setSingleShot(true);
    retry_.setInterval(RETRY_MS);
    connect(&retry_, &QTimer::timeout, this, &AnimationSaver::Post);
}

AnimationSaver::~AnimationSaver() {
    if (!runner_.RunAtOnce([slot = slot_](JsEval&) { slot->team.reset(); }))
        static_cast<void>(slot_->team.release());
}

void AnimationSaver::Start(const Request& request) {
    Stop();
    ++save_;
    request_ = request;
    writer_ = std::make_unique<AnimationWriter>(request.kind, request.colours, request.fps);
    frameSize_.reset();
    failed_ = 0;
    firstFailure_.reset();
    frame_ = NewFrame(0, std::make_shared<const ViewJob>(request.job));
    emit Progress(0, request.span.frames);
    Post();
}

void AnimationSaver::Stop() {
    if (!request_)
        return;
    Restore();
    End(QStringLiteral("Stopped: no animation was saved"));
}

void AnimationSaver::End(const QString& message) {
    request_.reset();
    writer_.reset();
    frame_.reset();
    retry_.stop();
    emit Ended(message);
}

void AnimationSaver::Restore() {
    const Request& request = *request_;
    Restore({{request.span.name, JsEvaluator::CarriedValue{request.before}}});
}

void AnimationSaver::Restore(const std::vector<JsEvaluator::CarriedGlobal>& before) {
    // A stop may come while a frame runs: taking over has it yield first.
    const bool ran = runner_.RunAtOnce([slot = slot_, before](JsEval& eval) {
        slot->team.reset();
        static_cast<void>(eval.SetGlobals(before));
    });
    // Refused while the main window's own evaluation runs: once it has.
    if (!ran)
        QTimer::singleShot(RETRY_MS, this, [this, before] { Restore(before); });
}

// A curve's rounds, as the plot window refines it, until one adds no sample
// or `yield` is set; the round in progress stays with the frame.
void AnimationSaver::EvaluateCurve(ViewTeam& team, Frame& frame, const std::atomic<bool>& yield) {
    std::vector<PointOutcome> outcomes;
    while (!frame.done && !yield) {
        if (frame.round.empty()) {
            frame.round =
                frame.points.Computed() == 0
                    ? CALC_CurveFirstSamples(frame.base->width)
                    : GRAPH_CurveNextRound(frame.points, *frame.curve, frame.base->height);
            frame.done = frame.round.empty();
            continue;
        }
        outcomes.clear();
        team.Evaluate(frame.round, yield, outcomes);
        for (const PointOutcome& outcome : outcomes)
            frame.points.Add(outcome);
        frame.round.erase(frame.round.begin(),
                          frame.round.begin() + static_cast<std::ptrdiff_t>(outcomes.size()));
    }
}

std::shared_ptr<AnimationSaver::Frame>
AnimationSaver::NewFrame(int index, const std::shared_ptr<const ViewJob>& base) const {
    const bool curve = request_->curve;
    const ViewJob& points = curve ? CALC_CurveJob(*base) : *base;
    auto frame =
        std::make_shared<Frame>(Frame{save_, index, CALC_FrameValue(request_->span, index), base,
                                      std::nullopt, ViewPoints(points.width, points.height)});
    if (curve)
        frame->curve = request_->scale;
    return frame;
}

void AnimationSaver::Post() {
    if (!request_ || inFlight_)
        return;
    const std::shared_ptr<Frame> frame = frame_;
    const std::shared_ptr<TeamSlot> slot = slot_;
    const std::u16string name = request_->span.name;
    HelperEvaluators* helpers = &runner_.Helpers();
    const bool started = runner_.RunInBackground(
        [frame, slot, helpers, name](JsEval& eval, const std::atomic<bool>& yield) {
            // Set at every part of a frame: the main window may have run
            // meanwhile. The parameters are read once, with the first part.
            if (!frame->job) {
                Expected<ViewJob, std::u16string> job =
                    CALC_FrameJob(eval, *frame->base, name, frame->value);
                if (!job) {
                    frame->failure = job.error();
                    return;
                }
                frame->job = std::move(*job);
            } else if (Expected<void, std::u16string> set =
                           CALC_SetParameter(eval, name, frame->value);
                       !set) {
                frame->failure = set.error();
                return;
            }
            if (slot->save != frame->save || !slot->team) {
                slot->team.reset();
                slot->team = std::make_unique<ViewTeam>(
                    eval, frame->curve ? CALC_CurveJob(*frame->base) : *frame->base, helpers);
                slot->save = frame->save;
            }
            if (frame->curve)
                EvaluateCurve(*slot->team, *frame, yield);
            else
                CALC_EvaluateView(*slot->team, frame->points, yield);
        },
        [self = QPointer<AnimationSaver>(this), frame] {
            if (self)
                self->Arrived(frame);
        });
    if (started) {
        inFlight_ = true;
        return;
    }
    retry_.start();
}

void AnimationSaver::Arrived(const std::shared_ptr<Frame>& frame) {
    inFlight_ = false;
    if (!request_ || frame->save != save_) {
        Post();
        return;
    }
    if (frame->failure) {
        Restore();
        End(QString::fromStdU16String(*frame->failure));
        return;
    }
    if (!frame->Finished()) {
        Post(); // it yielded to other work: on from where it stands
        return;
    }
    const Request& request = *request_;
    const int next = frame->index + 1;
    if (next < request.span.frames) {
        // The next frame's points come while this one is drawn.
        frame_ = NewFrame(next, frame->base);
        Post();
    }
    failed_ += frame->points.Failed();
    if (!firstFailure_)
        firstFailure_ = frame->points.FirstFailure();
    try {
        const ViewFigure figure =
            request.curve
                ? GRAPH_CurveFigure(*frame->job, frame->points, request.scale, request.title)
                : GRAPH_ViewFigure(*frame->job, frame->points, request.colours, request.contours,
                                   request.scale, request.title);
        if (!frameSize_)
            frameSize_ = GRAPH_FigureFrameOf(figure.plan, figure.map.size());
        writer_->Add(GRAPH_FigureFrameImage(figure.plan, figure.map, *frameSize_));
    } catch (const std::exception& failure) {
        Restore();
        End(EXP_WriteFailure(request.path, QString::fromUtf8(failure.what())));
        return;
    }
    emit Progress(next, request.span.frames);
    if (next < request.span.frames)
        return;

    Restore();
    Expected<void, QString> written;
    try {
        written = EXP_WriteFile(request.path, writer_->Finish());
    } catch (const std::exception& failure) {
        written = Unexpected(EXP_WriteFailure(request.path, QString::fromUtf8(failure.what())));
    }
    QString message = written ? QStringLiteral("Saved %1").arg(request.path) : written.error();
    if (written && failed_ > 0) {
        message += QStringLiteral("; %1 points failed, the first: %2")
                       .arg(failed_)
                       .arg(QString::fromStdU16String(firstFailure_.value_or(u""))
                                .section(QLatin1Char('\n'), 0, 0));
    }
    End(message);
}

} // namespace MIRTAL
