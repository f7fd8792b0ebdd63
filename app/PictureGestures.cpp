#include "PictureGestures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>

namespace MIRTAL {

namespace {

// A press and release closer than this is a plain click.
constexpr int DRAG_THRESHOLD = 4;
// One notch of an ordinary wheel.
constexpr int ANGLE_OF_STEP = 120;

QPoint PixelOf(const QPointF& position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

} // namespace

PictureGestures::PictureGestures(QWidget* picture, ZoomAxes axes)
    : QObject(picture), picture_(picture), axes_(axes),
      band_(new QRubberBand(QRubberBand::Rectangle, picture)) {
    picture->installEventFilter(this);
    // Focus for Backspace comes with a click; Tab passes the picture by.
    picture->setFocusPolicy(Qt::ClickFocus);
}

bool PictureGestures::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Press(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        Move(static_cast<QMouseEvent*>(event));
        return false; // the readouts follow the pointer as ever
    case QEvent::MouseButtonRelease:
        Release(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::Wheel:
        Wheel(static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            emit BackRequested();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void PictureGestures::Press(QMouseEvent* event) {
    // The button that holds a drag cannot be pressed again: its release went
    // elsewhere (the window takes no input while a sweep runs).
    if (drag_ != Drag::None && event->button() == dragButton_)
        Cancel();
    if (drag_ != Drag::None)
        return;
    start_ = PixelOf(event->position());
    dragButton_ = event->button();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && shift))
        drag_ = Drag::Pan;
    else if (event->button() == Qt::LeftButton)
        drag_ = Drag::Box;
}

void PictureGestures::Move(QMouseEvent* event) {
    if (drag_ != Drag::None && !event->buttons().testFlag(dragButton_))
        Cancel(); // released where the picture did not see it
    if (drag_ == Drag::Pan)
        emit Panning(PixelOf(event->position()) - start_);
    if (drag_ != Drag::Box)
        return;
    band_->setGeometry(Band(PixelOf(event->position())));
    band_->show();
}

void PictureGestures::Release(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && drag_ == Drag::None) {
        emit BackRequested();
        return;
    }
    if (drag_ == Drag::None || event->button() != dragButton_)
        return;
    const Drag drag = drag_;
    Cancel();
    const QPoint end = PixelOf(event->position());
    const QPoint moved = end - start_;
    const bool dragged = std::abs(moved.x()) >= DRAG_THRESHOLD ||
                         (axes_ == ZoomAxes::Both && std::abs(moved.y()) >= DRAG_THRESHOLD);
    if (!dragged)
        return;
    if (drag == Drag::Box)
        emit BoxChosen(start_, end);
    else
        emit Panned(moved);
}

void PictureGestures::Cancel() {
    if (drag_ == Drag::Pan)
        emit Panning({});
    drag_ = Drag::None;
    band_->hide();
}

void PictureGestures::Wheel(QWheelEvent* event) {
    // Summed wide: the rest kept is below one step, a delta may be any int.
    const long long angle = static_cast<long long>(wheelAngle_) + event->angleDelta().y();
    const int steps = static_cast<int>(angle / ANGLE_OF_STEP);
    if (steps == 0)
        return;
    wheelAngle_ = static_cast<int>(angle % ANGLE_OF_STEP);
    emit ZoomSteps(PixelOf(event->position()), steps);
}

QRect PictureGestures::Band(QPoint to) const {
    QRect box = QRect(start_, to).normalized();
    if (axes_ == ZoomAxes::XOnly)
        box = QRect(box.left(), 0, box.width(), picture_->height());
    return box;
}

} // namespace MIRTAL
