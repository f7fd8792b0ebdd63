// Zooming and panning the pictures: each step sweeps the last expression
// again over new ranges, and the steps can be taken back.
#include "EvaluationRunner.h"
#include "MyForm.h"
#include "PictureBox.h"
#include "PictureGestures.h"
#include "WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>

#include <algorithm>
#include <climits>

namespace MIRTAL {

// Turns gestures on either picture into new ranges and sweeps the last expression again over them.
// The steps start from sweptRanges_ and need CanZoom to agree. ZoomTo records the current ranges
// on zoomTrail_ before sweeping, while ZoomBack sweeps the earlier ones without recording. Zoom
// steps that arrive during a run are added up, and ZoomPending replays them.
void MyForm::SubscribeZoom() {
    for (const auto& [picture, axes] :
         {std::pair{IMG_2D, ZoomAxes::Both}, std::pair{IMG_1D, ZoomAxes::XOnly}}) {
        auto* gestures = new PictureGestures(picture, axes);
        connect(gestures, &PictureGestures::BoxChosen, this, [this, axes](QPoint a, QPoint b) {
            if (CanZoom())
                ZoomTo(GRAPH_ZoomToBox(*sweptRanges_, a.x(), a.y(), b.x(), b.y(), axes));
        });
        connect(gestures, &PictureGestures::ZoomSteps, this,
                [this, axes](QPoint at, int steps) { ZoomSteps(axes, at, steps); });
        connect(gestures, &PictureGestures::Panned, this, [this, axes](QPoint by) {
            if (CanZoom())
                ZoomTo(GRAPH_Pan(*sweptRanges_, by.x(), by.y(), axes));
        });
        connect(gestures, &PictureGestures::BackRequested, this, &MyForm::ZoomBack);
    }
}

// A true result is also what allows callers to dereference sweptRanges_.
bool MyForm::CanZoom() const {
    return sweptRanges_ && !runner_->Busy() && !CHK_SIMPLE->isChecked();
}

void MyForm::ZoomSteps(ZoomAxes axes, QPoint at, int steps) {
    if (runner_->Busy()) {
        // Steps of 2 and then -3 leave -1 pending, at the latest point and axes. The sum is taken
        // in a wider type, then clamped, so it cannot overflow.
        const long long sum = static_cast<long long>(pendingZoom_.steps) + steps;
        pendingZoom_ = {axes, at, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX))};
        return;
    }
    if (CanZoom())
        ZoomTo(GRAPH_ZoomAt(*sweptRanges_, at.x(), at.y(), steps, axes));
}

void MyForm::ZoomPending() {
    const PendingZoom pending = pendingZoom_;
    // Cleared before the replay, since ZoomSteps may find the runner busy and store the steps
    // anew.
    pendingZoom_ = {};
    if (pending.steps != 0)
        ZoomSteps(pending.axes, pending.at, pending.steps);
}

void MyForm::ZoomTo(const ViewRanges& ranges) {
    if (ranges == *sweptRanges_)
        return; // a step at the limits changes nothing
    zoomTrail_.Push(*sweptRanges_);
    SweepRanges(ranges);
}

void MyForm::ZoomBack() {
    if (!CanZoom())
        return;
    if (const std::optional<ViewRanges> previous = zoomTrail_.Back())
        SweepRanges(*previous);
}

void MyForm::SweepRanges(const ViewRanges& ranges) {
    // RunSweep is passed no ranges, so the fields are set before it is called.
    NUM_X0->setValue(ranges.x.from);
    NUM_X1->setValue(ranges.x.to);
    NUM_Y0->setValue(ranges.y.from);
    NUM_Y1->setValue(ranges.y.to);
    // Named, so that it lives until RunSweep has returned.
    const WaitCursor busy;
    RunSweep(SEL_FMT->currentIndex(), sweptExpression_);
}

} // namespace MIRTAL
