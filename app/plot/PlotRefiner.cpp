#include "PlotRefiner.h"

#include "EvaluationRunner.h"
#include "curve.h"
#include "plot_curve.h"
#include "plotmap.h"
#include "view_team.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>

using JsEvaluator::JsEval;

namespace MIRTAL {

namespace {

// The first picture has at most this many points.
constexpr std::size_t FIRST_POINTS = 2048;
// Batches last about this long, so that the picture grows at about the
// screen's rate; the window's Calc and a new view do not wait for a batch,
// which yields to them.
constexpr double BATCH_SECONDS = 0.016;
constexpr std::size_t SMALLEST_BATCH = 64;
constexpr std::size_t LARGEST_BATCH = 1 << 16;
// How soon a batch refused while other work ran is offered again.
constexpr int RETRY_MS = 10;

// The views before kept for going back: this many at most, in this much memory.
constexpr std::size_t KEPT_VIEWS = 8;
constexpr std::size_t KEPT_BYTES = std::size_t{256} << 20;

// While points come in, the picture keeps the scale it was drawn with until
// an end moves by more than this part of the range on the scale's axis (or
// the symmetric log's band by this part of itself): values past it take the
// end colours until then. Automatic ends read a sample that stops growing
// early, so that they seldom move. A finished or stopped picture has the
// exact scale.
constexpr double SCALE_SLACK = 1.0 / 256;

bool ScaleHolds(const std::optional<ColourScale>& now, const std::optional<ColourScale>& painted,
                bool refining) {
    if (!now || !painted)
        return !now && !painted;
    if (now->map != painted->map || now->kind != painted->kind)
        return false;
    if (!refining)
        return now->low == painted->low && now->high == painted->high &&
               now->threshold == painted->threshold;
    const ScaleTransform was = painted->Transform();
    const ScaleTransform is = now->Transform();
    const double low = was.Forward(painted->low);
    const double high = was.Forward(painted->high);
    const double slack = (high - low) * SCALE_SLACK;
    return std::fabs(is.Forward(now->low) - low) <= slack &&
           std::fabs(is.Forward(now->high) - high) <= slack &&
           std::fabs(now->threshold - painted->threshold) <= painted->threshold * SCALE_SLACK;
}

} // namespace

// The evaluators of the view being computed; made, used and released on the
// evaluation thread only.
struct PlotRefiner::EvaluatorSlot {
    std::uint64_t view = 0;
    // The job the team evaluates: a new view of the same points, as when
    // only a parameter moved, keeps its programs.
    std::shared_ptr<const ViewJob> job;
    std::unique_ptr<ViewTeam> team;
};

struct PlotRefiner::Batch {
    std::uint64_t view;
    std::shared_ptr<const ViewJob> job;
    std::vector<ViewPoint> points;
    std::vector<PointOutcome> outcomes;
    double seconds = 0;
    // The names the view reads, read by its first batch before its points.
    std::optional<std::vector<ViewName>> names;
    // Some of its points fill gaps among kept ones: a coarse point's block
    // would cover finer points drawn before.
    bool amongKept = false;
};

PlotRefiner::PlotRefiner(EvaluationRunner& runner, QObject* parent)
    : QObject(parent), runner_(runner), slot_(std::make_shared<EvaluatorSlot>()),
      job_(std::make_shared<ViewJob>()), points_(std::make_unique<ViewPoints>(1, 1)),
      order_(std::make_unique<RefinementOrder>(1, 1, FIRST_POINTS)), kept_(KEPT_VIEWS, KEPT_BYTES) {
    retry_.setSingleShot(true);
    retry_.setInterval(RETRY_MS);
    connect(&retry_, &QTimer::timeout, this, &PlotRefiner::Post);
}

PlotRefiner::~PlotRefiner() {
    // The window is released outside its requests; were one running, the
    // compiled script would rather stay to the end than go on a wrong thread.
    if (!runner_.RunAtOnce([slot = slot_](JsEval&) { slot->team.reset(); }))
        static_cast<void>(slot_->team.release());
}

void PlotRefiner::Start(const ViewJob& job, const QImage& preview) {
    LeaveView();
    curve_ = false;
    lattice_.reset();
    std::optional<KeptView> kept = TakeKept(job);
    ++view_;
    resumed_ = kept.has_value();
    namesRead_ = resumed_;
    keepable_ = true;
    if (kept) {
        job_ = std::make_shared<const ViewJob>(std::move(kept->job));
        points_ = std::move(kept->points);
        seconds_ = kept->seconds;
    } else {
        job_ = std::make_shared<const ViewJob>(job);
        FreshPoints(job.width, job.height);
    }
    order_ = std::make_unique<RefinementOrder>(points_->Width(), points_->Height(), FIRST_POINTS);
    batchSize_ = order_->FirstPoints();
    refining_ = points_->Computed() < points_->Size();
    BeginView(QSize(points_->Width(), points_->Height()));
    // Kept points are drawn as they are, the preview only stands in for none.
    repaint_ = resumed_;
    if (!resumed_) {
        GRAPH_PaintNotComputed(image_);
        if (!preview.isNull()) {
            QPainter painter(&image_);
            painter.drawImage(0, 0, preview);
        }
    }
    emit Changed();
    if (resumed_)
        emit NamesRead();
    Post();
}

void PlotRefiner::StartCurve(const ViewJob& job) {
    LeaveView();
    curve_ = true;
    ++view_;
    resumed_ = false;
    namesRead_ = false;
    keepable_ = false;
    job_ = std::make_shared<const ViewJob>(job);
    lattice_ = std::make_shared<const ViewJob>(CALC_CurveJob(job));
    FreshPoints(lattice_->width, 1);
    order_ = std::make_unique<RefinementOrder>(1, 1, FIRST_POINTS);
    round_ = CALC_CurveFirstSamples(job.width);
    roundNext_ = 0;
    batchSize_ = FIRST_POINTS;
    refining_ = true;
    BeginView(QSize(job.width, job.height));
    repaint_ = true;
    emit Changed();
    Post();
}

void PlotRefiner::LeaveView() {
    runner_.StopBackground();
    KeepView();
}

void PlotRefiner::FreshPoints(int width, int height) {
    if (!points_)
        points_ = spare_ ? std::move(spare_) : std::make_unique<ViewPoints>(1, 1);
    points_->Reset(width, height);
    seconds_ = 0;
}

void PlotRefiner::BeginView(QSize picture) {
    spreads_.Clear();
    leftover_.clear();
    pending_.reset();
    started_ = true;
    stopped_ = false;
    clock_.start();
    if (image_.size() != picture)
        image_ = QImage(picture, QImage::Format_ARGB32);
    painted_.reset();
}

void PlotRefiner::KeepView() {
    if (curve_ || !started_ || !keepable_ || !namesRead_ || !points_ || points_->Computed() == 0)
        return;
    for (std::unique_ptr<ViewPoints>& released : kept_.Keep({*job_, std::move(points_), Seconds()}))
        spare_ = std::move(released);
}

std::optional<KeptView> PlotRefiner::TakeKept(const ViewJob& job) {
    if (!kept_.HasPointsOf(job))
        return std::nullopt;
    // The parameters as the globals hold them now; refused only while the
    // main window's own evaluation runs, which may change them anyway.
    std::vector<ViewName> names;
    if (!runner_.RunAtOnce([&](JsEval& eval) { names = CALC_ViewNames(eval, job); }))
        return std::nullopt;
    ViewJob now = job;
    now.parameters = CALC_ParametersAmong(names);
    std::optional<KeptView> kept = kept_.Take(now);
    if (kept)
        names_ = std::move(names);
    return kept;
}

void PlotRefiner::Forget() {
    kept_.Clear();
    keepable_ = false;
}

double PlotRefiner::Seconds() const {
    return seconds_ + (refining_ ? clock_.nsecsElapsed() / 1e9 : 0);
}

void PlotRefiner::Stop() {
    if (!refining_)
        return;
    seconds_ = Seconds();
    refining_ = false;
    stopped_ = true;
    pending_.reset();
    retry_.stop();
    runner_.StopBackground();
    emit Changed();
}

void PlotRefiner::SetColourMap(ColourMap map) {
    map_ = map;
    repaint_ = true;
    emit Changed();
}

void PlotRefiner::SetScaleChoice(const ScaleChoice& choice) {
    choice_ = choice;
    repaint_ = true;
    emit Changed();
}

std::optional<ColourScale> PlotRefiner::Scale() const {
    if (curve_)
        return std::nullopt;
    return GRAPH_ChoiceScale(map_, choice_, spreads_.Of(*points_, choice_.kind));
}

std::optional<AxisRange> PlotRefiner::CurveAxis() const {
    return curve_ ? GRAPH_CurveAxis(*points_, choice_) : std::nullopt;
}

const FigureCurve& PlotRefiner::Curve() {
    Image();
    return drawn_;
}

const QImage& PlotRefiner::Image() {
    if (curve_) {
        if (repaint_) {
            // Without a value there is no line to place.
            drawn_ = GRAPH_Curve(*points_, CurveAxis().value_or(AxisRange{}), image_.size());
            GRAPH_PaintCurve(image_, drawn_);
            repaint_ = false;
        }
        return image_;
    }
    const std::optional<ColourScale> scale = Scale();
    if (repaint_ || !ScaleHolds(scale, painted_, refining_)) {
        GRAPH_PaintPlot(image_, *points_, *order_, map_, scale);
        painted_ = scale;
        repaint_ = false;
    }
    return image_;
}

QString PlotRefiner::Status() const {
    if (curve_)
        return GRAPH_CurveStatus(*points_, seconds_, refining_, stopped_);
    return GRAPH_PlotStatus(*points_, seconds_, stopped_);
}

std::shared_ptr<PlotRefiner::Batch> PlotRefiner::NextBatch() {
    auto batch = std::make_shared<Batch>();
    batch->view = view_;
    batch->job = curve_ ? lattice_ : job_;
    const std::size_t fromLeftover = std::min(leftover_.size(), batchSize_);
    batch->points.assign(leftover_.begin(), leftover_.begin() + fromLeftover);
    leftover_.erase(leftover_.begin(), leftover_.begin() + fromLeftover);
    if (curve_)
        NextCurvePoints(batch->points);
    // A view begun from kept points hands out only the points it lacks.
    while (!curve_ && batch->points.size() < batchSize_ && !order_->Finished()) {
        const std::size_t from = batch->points.size();
        order_->Next(batchSize_ - from, batch->points);
        if (!resumed_)
            break;
        const auto firstKept = std::remove_if(
            batch->points.begin() + static_cast<std::ptrdiff_t>(from), batch->points.end(),
            [this](ViewPoint point) {
                return points_->State(points_->Index(point)) != PointState::NotComputed;
            });
        batch->amongKept = batch->amongKept || firstKept != batch->points.end();
        batch->points.erase(firstKept, batch->points.end());
    }
    if (batch->points.empty())
        return nullptr;
    return batch;
}

void PlotRefiner::NextCurvePoints(std::vector<ViewPoint>& points) {
    const std::size_t count =
        std::min(batchSize_ - std::min(points.size(), batchSize_), round_.size() - roundNext_);
    const auto from = round_.begin() + static_cast<std::ptrdiff_t>(roundNext_);
    points.insert(points.end(), from, from + static_cast<std::ptrdiff_t>(count));
    roundNext_ += count;
}

void PlotRefiner::EndCurveRound() {
    // The next round reads every sample of this one.
    if (!refining_ || inFlight_ || pending_ || !leftover_.empty() || roundNext_ < round_.size())
        return;
    round_ = GRAPH_CurveNextRound(*points_, choice_, job_->height);
    roundNext_ = 0;
    if (round_.empty()) {
        seconds_ = Seconds();
        refining_ = false;
        return;
    }
    Post();
}

void PlotRefiner::Post() {
    if (!refining_ || inFlight_)
        return;
    std::shared_ptr<Batch> batch = pending_ ? pending_ : NextBatch();
    pending_.reset();
    if (!batch)
        return;
    const std::shared_ptr<EvaluatorSlot> slot = slot_;
    HelperEvaluators* helpers = &runner_.Helpers();
    const bool started = runner_.RunInBackground(
        [batch, slot, helpers](JsEval& eval, const std::atomic<bool>& yield) {
            const auto start = std::chrono::steady_clock::now();
            if (slot->view != batch->view || !slot->team) {
                if (!slot->team || !CALC_SamePoints(*slot->job, *batch->job)) {
                    slot->team.reset();
                    slot->team = std::make_unique<ViewTeam>(eval, *batch->job, helpers);
                    slot->job = batch->job;
                }
                slot->view = batch->view;
                batch->names = CALC_ViewNames(eval, *batch->job);
            }
            batch->outcomes.reserve(batch->points.size());
            slot->team->Evaluate(batch->points, yield, batch->outcomes);
            batch->seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        // The batch may end after this refiner is gone.
        [self = QPointer<PlotRefiner>(this), batch] {
            if (self)
                self->Arrived(batch);
        });
    if (started) {
        inFlight_ = true;
        return;
    }
    pending_ = batch;
    retry_.start();
}

void PlotRefiner::Arrived(const std::shared_ptr<Batch>& batch) {
    inFlight_ = false;
    if (batch->view != view_) {
        Post(); // the view that replaced it
        return;
    }
    if (batch->names) {
        ViewJob job = *job_;
        job.parameters = CALC_ParametersAmong(*batch->names);
        // Kept points of other parameters' values, as when the main window
        // set a global meanwhile, go: the batch's points are of the new ones.
        if (resumed_ && job.parameters != job_->parameters) {
            points_->Reset(job.width, job.height);
            order_ = std::make_unique<RefinementOrder>(job.width, job.height, FIRST_POINTS);
            leftover_.clear();
            seconds_ = 0;
            repaint_ = true;
        }
        job_ = std::make_shared<const ViewJob>(std::move(job));
        if (curve_) {
            ViewJob lattice = *lattice_;
            lattice.parameters = job_->parameters;
            lattice_ = std::make_shared<const ViewJob>(std::move(lattice));
        }
        names_ = std::move(*batch->names);
        namesRead_ = true;
        emit NamesRead();
    }
    const std::size_t done = batch->outcomes.size();
    leftover_.insert(leftover_.begin(), batch->points.begin() + static_cast<std::ptrdiff_t>(done),
                     batch->points.end());
    if (done == batch->points.size() && batch->seconds > 0) {
        const double scaled = static_cast<double>(batchSize_) * BATCH_SECONDS / batch->seconds;
        batchSize_ = static_cast<std::size_t>(
            std::clamp(scaled, double(SMALLEST_BATCH), double(LARGEST_BATCH)));
    }
    // The next batch runs while this one is drawn.
    Post();
    for (const PointOutcome& outcome : batch->outcomes)
        points_->Add(outcome);
    if (curve_) {
        EndCurveRound();
        repaint_ = true;
    } else if (points_->Computed() == points_->Size()) {
        seconds_ = Seconds();
        refining_ = false;
    }
    if (batch->amongKept)
        repaint_ = true;
    if (!repaint_ && ScaleHolds(Scale(), painted_, refining_)) {
        GRAPH_PaintPlotPoints(image_, *points_, *order_, map_, painted_,
                              std::span(batch->points).first(done));
    }
    emit Changed();
}

} // namespace MIRTAL
