#include "PlotFigure.h"

#include "PlotMap.h"

#include <QPainter>

namespace MIRTAL {

PlotFigure::PlotFigure(QWidget* parent) : QWidget(parent), map_(new PlotMap(this)) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void PlotFigure::Place(const FigureSpec& spec) {
    spec_ = spec;
    map_->setGeometry(GRAPH_LayoutFigure(size(), spec, font()).map);
    update();
}

void PlotFigure::Show(const FigureSpec& spec) {
    spec_ = spec;
    update();
}

void PlotFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const FigureLayout layout = GRAPH_LayoutFigureAround(map_->geometry(), size(), spec_, font());
    GRAPH_DrawFigure(painter, layout, spec_);
}

} // namespace MIRTAL
