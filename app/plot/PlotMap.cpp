#include "PlotMap.h"

#include "colours.h"
#include "figure_canvas.h"
#include "figure_file.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace MIRTAL {

PlotMap::PlotMap(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PLOT_MAP"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QSize PlotMap::DeviceSize(int largest) const {
    const qreal ratio = devicePixelRatioF();
    return {std::clamp(static_cast<int>(std::lround(width() * ratio)), 1, largest),
            std::clamp(static_cast<int>(std::lround(height() * ratio)), 1, largest)};
}

QPoint PlotMap::DevicePixel(QPointF position) const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(position.x() * ratio)),
            static_cast<int>(std::floor(position.y() * ratio))};
}

void PlotMap::SetShift(QPoint shift) {
    shift_ = shift;
    update();
}

void PlotMap::SetContours(FigureContours contours) {
    contours_ = std::move(contours);
    update();
}

void PlotMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!shift_.isNull())
        painter.fillRect(rect(), QColor(COLOUR_NOT_COMPUTED_A));
    if (!image_)
        return;
    const QImage& image = image_();
    painter.drawImage(QRectF(shift_, QSizeF(size())), image);
    if (contours_.empty() || image.isNull())
        return;
    // The lines are placed in the image's pixels, whatever their size here.
    painter.translate(shift_);
    painter.scale(double(width()) / image.width(), double(height()) / image.height());
    PainterCanvas canvas(painter, GRAPH_FigureFont());
    GRAPH_DrawContours(canvas, {0, 0}, contours_);
}

void PlotMap::mouseMoveEvent(QMouseEvent* event) {
    emit PointerAt(DevicePixel(event->position()));
    QWidget::mouseMoveEvent(event);
}

} // namespace MIRTAL
