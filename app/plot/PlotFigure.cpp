/*
 * Draws what surrounds the map and tells when the bar's labels outgrow their column. Place fixes
 * the map's geometry and the column's width; Show then takes newer plans without moving the map,
 * and paintEvent draws the latest one. When Show returns false, Place has to run again.
 */
#include "PlotFigure.h"

#include "PlotMap.h"
#include "figure_canvas.h"
#include "figure_file.h"

#include <QPainter>

#include <algorithm>

namespace MIRTAL {

PlotFigure::PlotFigure(QWidget* parent) : QWidget(parent), map_(new PlotMap(this)) {
    setFont(GRAPH_FigureFont());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PlotFigure::Place(const FigurePlan& plan) {
    // Other ranges, or the first call, start the column from nothing; for the same ranges the last
    // width goes into the layout.
    if (placed_ != plan.view)
        column_ = 0;
    placed_ = plan.view;
    plan_ = plan;
    const FigureLayout layout = GRAPH_LayoutFigure(size(), plan, font(), column_);
    column_ = layout.column.width();
    fits_ = true;
    map_->setGeometry(layout.map);
    update();
}

namespace {

bool SameScale(const std::optional<ColourScale>& a, const std::optional<ColourScale>& b) {
    if (!a || !b)
        return !a && !b;
    return a->map == b->map && a->low == b->low && a->high == b->high && a->kind == b->kind &&
           a->threshold == b->threshold;
}

// The bar marks the levels and lists the labels that have no room on the map.
bool SameBarMarks(const FigureContours& a, const FigureContours& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const FigureContour& p, const FigureContour& q) {
                          // Only whether a label has a box counts, not where the box lies, since
                          // the bar lists just those without one.
                          return p.level == q.level && p.label == q.label &&
                                 p.labelBox.has_value() == q.labelBox.has_value();
                      });
}

} // namespace

// Points come in many times a second; the figure around the map changes
// only with the view, the colour scale and the kinds of points shown.
bool PlotFigure::Show(const FigurePlan& plan) {
    const bool changed =
        plan.title != plan_.title || !(plan.view == plan_.view) || plan.folded != plan_.folded ||
        !SameScale(plan.scale, plan_.scale) || plan.constant != plan_.constant ||
        plan.beyond != plan_.beyond || !SameBarMarks(plan.contours, plan_.contours) ||
        plan.legend != plan_.legend || plan.curve.has_value() != plan_.curve.has_value();
    plan_ = plan;
    if (changed) {
        // Worked out only on a change; otherwise the last answer stands, so a false is repeated
        // until Place runs.
        fits_ = GRAPH_FigureColumn(map_->height(), plan, font()) <= column_;
        update();
    }
    return fits_;
}

void PlotFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterCanvas canvas(painter, font());
    // Laid out around the map where it stands, so that painting never moves the child.
    const FigureLayout layout =
        GRAPH_LayoutFigureAround(map_->geometry(), size(), plan_, font(), column_);
    GRAPH_DrawFigure(canvas, layout, plan_);
}

} // namespace MIRTAL
