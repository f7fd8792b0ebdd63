#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace MIRTAL {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    // The bitmap covers the widget; nothing behind it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetImage(const QImage& bitmap) {
    image_ = bitmap;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Copy the pixels as they are, alpha included, so grab() yields the bitmap.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image_);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit PointerMoved(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit DoubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace MIRTAL
