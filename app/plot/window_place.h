#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a window whose frame has the size `frame` goes beside the frame
// `beside`: at its right where the screen's `available` area has room, else
// at its left, its top level with the other's as far as the screen allows;
// nothing where neither side has room.
std::optional<QPoint> APP_PlaceBeside(const QRect& beside, QSize frame, const QRect& available);
