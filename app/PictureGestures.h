#pragma once

#include "zoom.h"

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QRubberBand;
class QWheelEvent;

namespace MIRTAL {

// Reads the pointer gestures that zoom and pan a picture: a box dragged with
// the left button, the wheel, a drag with the middle button or with Shift and
// the left button, and a right click or Backspace to go back. Positions are
// the picture's pixels. The box is shown by a rubber band above the picture,
// never drawn into its bitmap. A pan is reported once when it ends, and at
// each move while it goes on, for pictures that follow the pointer.
class PictureGestures : public QObject {
    Q_OBJECT

public:
    PictureGestures(QWidget* picture, ZoomAxes axes);

signals:
    void BoxChosen(QPoint from, QPoint to);
    void ZoomSteps(QPoint at, int steps);
    void Panned(QPoint by);
    // The pan so far, while the pointer drags; (0, 0) once it ends.
    void Panning(QPoint by);
    void BackRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Box, Pan };

    void Press(QMouseEvent* event);
    void Move(QMouseEvent* event);
    void Release(QMouseEvent* event);
    void Wheel(QWheelEvent* event);
    void Cancel();
    QRect Band(QPoint to) const;

    QWidget* picture_;
    ZoomAxes axes_;
    QRubberBand* band_;
    Drag drag_ = Drag::None;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint start_;
    int wheelAngle_ = 0;
};

} // namespace MIRTAL
