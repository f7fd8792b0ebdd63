#pragma once

#include "figure_contours.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

namespace MIRTAL {

// The plot's map alone: an image of one point per device pixel with its
// contour lines, drawn to fill the widget, shifted while a pan drags it. Reports the device pixel
// under the pointer.
class PlotMap : public QWidget {
    Q_OBJECT

public:
    explicit PlotMap(QWidget* parent = nullptr);

    // The size in device pixels, at most `largest` each way.
    QSize DeviceSize(int largest) const;
    // The device pixel under a position in the widget.
    QPoint DevicePixel(QPointF position) const;

    // Where the image comes from; called at each paint.
    void SetSource(std::function<const QImage&()> image) { image_ = std::move(image); }
    void SetShift(QPoint shift);
    // The contour lines drawn over the image, in its pixels.
    void SetContours(FigureContours contours);

signals:
    void PointerAt(QPoint devicePixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<const QImage&()> image_;
    QPoint shift_;
    FigureContours contours_;
};

} // namespace MIRTAL
