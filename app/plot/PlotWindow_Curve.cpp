// The plot window's curves of f(x): a view whose text reads no y.
#include "EvaluationRunner.h"
#include "JsEval.h"
#include "PlotRefiner.h"
#include "PlotWindow.h"
#include "numtext.h"
#include "view_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace MIRTAL {

namespace {

// How soon a view that waited for the main window's evaluation tries again.
constexpr int RETRY_MS = 50;

} // namespace

std::optional<bool> PlotWindow::SourceIsCurve() {
    if (curve_)
        return curve_;
    const ViewJob job{.library = source_->library, .expression = source_->expression};
    bool readsY = true;
    if (!runner_.RunAtOnce(
            [&](JsEvaluator::JsEval& eval) { readsY = CALC_ViewReadsY(eval, job); })) {
        // Refused only while the main window's own evaluation runs.
        QTimer::singleShot(RETRY_MS, this, [this] {
            if (stale_ && isVisible())
                NewView();
        });
        return std::nullopt;
    }
    curve_ = !readsY;
    return curve_;
}

ViewRanges PlotWindow::ShownRanges() const {
    ViewRanges shown = refiner_->Job().ranges;
    if (refiner_->IsCurve()) {
        if (const std::optional<AxisRange> axis = refiner_->CurveAxis())
            shown.y = *axis;
    }
    return shown;
}

void PlotWindow::FixValueAxis(const AxisRange& axis) {
    const double low = std::min(axis.from, axis.to);
    const double high = std::max(axis.from, axis.to);
    vminField_->setText(QString::fromStdString(CALC_ShortestNumber(low)));
    vmaxField_->setText(QString::fromStdString(CALC_ShortestNumber(high)));
    scaleProblem_.clear();
    scaleChoice_ = {scaleChoice_.kind, low, high};
    refiner_->SetScaleChoice(scaleChoice_);
}

void PlotWindow::FreeValueAxis() {
    vminField_->clear();
    vmaxField_->clear();
    scaleProblem_.clear();
    scaleChoice_ = {scaleChoice_.kind, std::nullopt, std::nullopt};
    refiner_->SetScaleChoice(scaleChoice_);
}

void PlotWindow::EnableForCurve(bool curve) {
    // A curve has no colours to spread, no levels and no units to share.
    for (QWidget* control :
         std::initializer_list<QWidget*>{scale_, colours_, contourField_, equalUnits_})
        control->setEnabled(!curve);
}

FigurePlan PlotWindow::CurvePlan() const {
    FigurePlan plan =
        GRAPH_CurvePlan(refiner_->Job(), refiner_->Points(), std::nullopt, titleField_->text());
    if (const std::optional<AxisRange> axis = refiner_->CurveAxis())
        plan.view.y = *axis;
    plan.curve = refiner_->Curve();
    return plan;
}

} // namespace MIRTAL
