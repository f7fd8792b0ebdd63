#pragma once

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
    // Where the picture drawn over the image comes from, such as its contour
    // lines; a null picture draws nothing.
    void SetOverlaySource(std::function<const QImage&()> overlay) { overlay_ = std::move(overlay); }

signals:
    void PointerAt(QPoint devicePixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::function<const QImage&()> image_;
    QPoint shift_;
    std::function<const QImage&()> overlay_;
    QImage notComputed_; // the pattern at the image's size, shown where a pan uncovers
};

} // namespace MIRTAL
