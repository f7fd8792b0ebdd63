#pragma once

#include "colours.h"
#include "plot_scale.h"
#include "refinement.h"
#include "view.h"
#include "view_points.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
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
// evaluation thread and back as a value.
class PlotRefiner : public QObject {
    Q_OBJECT

public:
    explicit PlotRefiner(EvaluationRunner& runner, QObject* parent = nullptr);
    // Releases the compiled script on the evaluation thread.
    ~PlotRefiner() override;

    // Stops the view in progress and starts this one. The image begins as
    // `preview` where it has pixels, and as not computed elsewhere.
    void Start(const ViewJob& job, const QImage& preview = {});
    // Stops refining; the points computed stay.
    void Stop();
    void SetColourMap(ColourMap map);
    void SetScaleChoice(const ScaleChoice& choice);

    bool Active() const { return started_; }
    bool Refining() const { return refining_; }
    const ViewJob& Job() const { return *job_; }
    const ViewPoints& Points() const { return *points_; }
    std::optional<ColourScale> Scale() const;
    // Which view this is: each one started has a new number.
    std::uint64_t ViewSerial() const { return view_; }
    // The finest lattice of the view whose points have all come in; 0 while
    // the first lattice is incomplete.
    int ComputedStep() const { return CALC_ComputedStep(*points_, *order_); }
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
    QElapsedTimer clock_;
    double seconds_ = 0;
    QTimer retry_;

    ColourMap map_ = ColourMap::Grey;
    ScaleChoice choice_;
    mutable SpreadCache spreads_;
    QImage image_;
    // The scale the image was drawn with; a new one redraws it whole.
    std::optional<ColourScale> painted_;
    bool repaint_ = true;
};

} // namespace MIRTAL
