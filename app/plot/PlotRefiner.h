#pragma once

#include "colours.h"
#include "figure.h"
#include "plot_scale.h"
#include "refinement.h"
#include "view.h"
#include "view_cache.h"
#include "view_points.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace MIRTAL {

class EvaluationRunner;

// Computes the points of one view after another, coarse to fine, through
// the window's evaluation thread and its helpers in small batches of
// background work, so that the window's own evaluations go first, and keeps
// the map's image of them. Points and image live on this thread; a batch crosses to the
// evaluation thread and back as a value. The views before are kept, whole or
// in part, so that coming back to one computes only the points it lacks.
class PlotRefiner : public QObject {
    Q_OBJECT

public:
    explicit PlotRefiner(EvaluationRunner& runner, QObject* parent = nullptr);
    // Releases the compiled script on the evaluation thread.
    ~PlotRefiner() override;

    // Stops the view in progress, keeps it, and starts this one: from the
    // points kept of its picture where there are, needing no evaluation when
    // all are, else with the image as `preview` where it has pixels and as
    // not computed elsewhere.
    void Start(const ViewJob& job, const QImage& preview = {});
    // Starts the curve of a view whose text reads no y: its samples come
    // one per column first, then round by round where the curve is far
    // apart on the value axis as it stands, each round once the one before
    // is all in, until a round adds none. Curves are not kept.
    void StartCurve(const ViewJob& job);
    // Stops refining; the points computed stay.
    void Stop();
    // Lets the kept views go, the one in progress too: what the globals held
    // may have changed beyond the parameters' values.
    void Forget();
    void SetColourMap(ColourMap map);
    void SetScaleChoice(const ScaleChoice& choice);

    bool Active() const { return started_; }
    bool Refining() const { return refining_; }
    const ViewJob& Job() const { return *job_; }
    // The map's points, or a curve's samples: those of CALC_CurveJob(Job()).
    const ViewPoints& Points() const { return *points_; }
    bool IsCurve() const { return curve_; }
    // A curve's value axis, as the scale's choice and the samples set it.
    std::optional<AxisRange> CurveAxis() const;
    // A curve's lines and marks on the map.
    const FigureCurve& Curve();
    std::optional<ColourScale> Scale() const;
    // Which view this is: each one started has a new number.
    std::uint64_t ViewSerial() const { return view_; }
    // The finest lattice of the view whose points have all come in; 0 while
    // the first lattice is incomplete.
    int ComputedStep() const { return curve_ ? 0 : CALC_ComputedStep(*points_, *order_); }
    // The names the view reads without declaring them, once its first batch
    // has read them.
    const std::vector<ViewName>& Names() const { return names_; }
    // The map's image, with every point that has come in.
    const QImage& Image();
    QString Status() const;

signals:
    // Points came in, or the view or its colours changed.
    void Changed();
    // The view's first batch read the names it reads.
    void NamesRead();

private:
    struct Batch;
    struct EvaluatorSlot;

    void Post();
    void Arrived(const std::shared_ptr<Batch>& batch);
    std::shared_ptr<Batch> NextBatch();
    // Hands out a curve's next samples: the round's, or the next round's
    // once every sample is in; ends the curve when a round adds none.
    void NextCurvePoints(std::vector<ViewPoint>& points);
    void EndCurveRound();
    // Stops the view in hand and keeps it for going back.
    void LeaveView();
    // The points of a new view, every one not computed.
    void FreshPoints(int width, int height);
    // What every new view starts from, its picture of this size.
    void BeginView(QSize picture);
    // Keeps the view in progress, where it has points and knows its parameters.
    void KeepView();
    // The view kept of the job's picture, with the parameters' values the
    // globals hold now.
    std::optional<KeptView> TakeKept(const ViewJob& job);
    double Seconds() const;

    EvaluationRunner& runner_;
    std::shared_ptr<EvaluatorSlot> slot_;
    std::shared_ptr<const ViewJob> job_;
    std::uint64_t view_ = 0;
    std::unique_ptr<ViewPoints> points_;
    std::vector<ViewName> names_;
    std::unique_ptr<RefinementOrder> order_;
    // Points handed out but not started, as when a batch yielded.
    std::vector<ViewPoint> leftover_;
    std::shared_ptr<Batch> pending_; // refused while other work ran
    bool inFlight_ = false;
    bool started_ = false;
    bool refining_ = false;
    bool stopped_ = false;
    std::size_t batchSize_ = 0;
    // Since the view last started computing, and the seconds spent before.
    QElapsedTimer clock_;
    double seconds_ = 0;
    QTimer retry_;

    ViewCache kept_;
    // The view has read its names, so its parameters are known.
    bool namesRead_ = false;
    // The view may be kept: no sweep came since it started.
    bool keepable_ = false;
    // The view began with kept points: its first batch checks the parameters.
    bool resumed_ = false;
    std::unique_ptr<ViewPoints> spare_; // the storage of a view let go

    ColourMap map_ = ColourMap::Grey;
    ScaleChoice choice_;
    mutable SpreadCache spreads_;
    QImage image_;
    // The scale the image was drawn with; a new one redraws it whole.
    std::optional<ColourScale> painted_;
    bool repaint_ = true;

    // A curve's state: the job of its samples, the round's samples not
    // handed out yet, and its drawing, made anew when it is out of date.
    bool curve_ = false;
    std::shared_ptr<const ViewJob> lattice_;
    std::vector<ViewPoint> round_;
    std::size_t roundNext_ = 0;
    FigureCurve drawn_;
};

} // namespace MIRTAL
