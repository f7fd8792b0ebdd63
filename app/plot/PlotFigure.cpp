#include "PlotFigure.h"

#include "PlotMap.h"
#include "figure_canvas.h"
#include "figure_file.h"

#include <QPainter>

namespace MIRTAL {

PlotFigure::PlotFigure(QWidget* parent) : QWidget(parent), map_(new PlotMap(this)) {
    setFont(GRAPH_FigureFont());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PlotFigure::Place(const FigurePlan& plan) {
    plan_ = plan;
    map_->setGeometry(GRAPH_LayoutFigure(size(), plan, font()).map);
    update();
}

namespace {

bool SameScale(const std::optional<ColourScale>& a, const std::optional<ColourScale>& b) {
    if (!a || !b)
        return !a && !b;
    return a->map == b->map && a->low == b->low && a->high == b->high;
}

} // namespace

// Points come in many times a second; the figure around the map changes
// only with the view and the colour scale.
void PlotFigure::Show(const FigurePlan& plan) {
    const bool changed = plan.title != plan_.title || !(plan.view == plan_.view) ||
                         plan.folded != plan_.folded || !SameScale(plan.scale, plan_.scale);
    plan_ = plan;
    if (changed)
        update();
}

void PlotFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterCanvas canvas(painter, font());
    const FigureLayout layout = GRAPH_LayoutFigureAround(map_->geometry(), size(), plan_, font());
    GRAPH_DrawFigure(canvas, layout, plan_);
}

} // namespace MIRTAL
