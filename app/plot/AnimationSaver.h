#pragma once

#include "JsEval.h"
#include "animation_file.h"
#include "colours.h"
#include "contour_levels.h"
#include "figure_file.h"
#include "plot_scale.h"
#include "view.h"
#include "view_frames.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

class ViewTeam;

namespace MIRTAL {

class EvaluationRunner;

// Saves an animation of a view in the background: for each frame the
// parameter's global is set and every point evaluated, through the window's
// evaluation thread and its helpers, then the frame's figure, the one Save
// writes as a PNG for that value, is drawn and encoded here at the first
// frame's size (its map narrower where its labels need more room). The file is
// written once every frame is in; a stop leaves none. Afterwards the global
// holds the value it held before.
class AnimationSaver : public QObject {
    Q_OBJECT

public:
    struct Request {
        ViewJob job;
        AnimationSpan span;
        double before; // the parameter's value before the animation
        ColourMap colours;
        ContourRequest contours;
        ScaleChoice scale;
        QString title; // the user's, or empty for the expression's
        double fps;
        QString path;
        AnimationKind kind;
        // The text reads no y: each frame is its curve, refined to the end.
        bool curve = false;
    };

    explicit AnimationSaver(EvaluationRunner& runner, QObject* parent = nullptr);
    // Releases the team on the evaluation thread.
    ~AnimationSaver() override;

    // Stops any save in progress and starts this one.
    void Start(const Request& request);
    // Stops the save in progress; no file is written.
    void Stop();
    bool Saving() const { return request_.has_value(); }

signals:
    // `done` frames of `frames` are in.
    void Progress(int done, int frames);
    // The save ended: what to tell the user.
    void Ended(const QString& message);

private:
    struct Frame;
    struct TeamSlot;

    std::shared_ptr<Frame> NewFrame(int index, const std::shared_ptr<const ViewJob>& base) const;
    static void EvaluateCurve(ViewTeam& team, Frame& frame, const std::atomic<bool>& yield);
    void Post();
    void Arrived(const std::shared_ptr<Frame>& frame);
    // Gives the global its value again and releases the team.
    void Restore();
    void Restore(const std::vector<JsEvaluator::CarriedGlobal>& before);
    void End(const QString& message);

    EvaluationRunner& runner_;
    std::shared_ptr<TeamSlot> slot_;
    std::optional<Request> request_;
    std::uint64_t save_ = 0;
    std::unique_ptr<AnimationWriter> writer_;
    std::optional<FigureFrame> frameSize_; // the first frame's, which all share
    std::shared_ptr<Frame> frame_;         // the frame being computed
    bool inFlight_ = false;
    std::size_t failed_ = 0;
    std::optional<std::u16string> firstFailure_;
    QTimer retry_;
};

} // namespace MIRTAL
