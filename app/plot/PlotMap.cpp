/*
 * Paints the picture that its source returns, stretched to the widget, with the overlay on top
 * under the same shift. It also converts sizes and positions to device pixels.
 */
#include "PlotMap.h"

#include "plotmap.h"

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
    // A width of 301 at ratio 1.5 is 451.5 and gives 452; an empty widget still gives 1.
    return {std::clamp(static_cast<int>(std::lround(width() * ratio)), 1, largest),
            std::clamp(static_cast<int>(std::lround(height() * ratio)), 1, largest)};
}

QPoint PlotMap::DevicePixel(QPointF position) const {
    const qreal ratio = devicePixelRatioF();
    // Floor keeps positions left of the map negative: -0.4 at ratio 2 gives -1, where a plain cast
    // would give 0.
    return {static_cast<int>(std::floor(position.x() * ratio)),
            static_cast<int>(std::floor(position.y() * ratio))};
}

void PlotMap::SetShift(QPoint shift) {
    shift_ = shift;
    update();
}

void PlotMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!image_)
        return;
    const QImage& image = image_();
    // Where a pan has moved the picture away, no point is computed yet.
    if (!shift_.isNull()) {
        // The pattern is kept between paints and made anew only when the image's size changes.
        if (notComputed_.size() != image.size()) {
            notComputed_ = QImage(image.size(), QImage::Format_ARGB32);
            GRAPH_PaintNotComputed(notComputed_);
        }
        painter.drawImage(QRectF(rect()), notComputed_);
    }
    const QRectF target(shift_, QSizeF(size()));
    painter.drawImage(target, image);
    if (overlay_ && !overlay_().isNull())
        painter.drawImage(target, overlay_());
}

void PlotMap::mouseMoveEvent(QMouseEvent* event) {
    emit PointerAt(DevicePixel(event->position()));
    QWidget::mouseMoveEvent(event);
}

} // namespace MIRTAL
