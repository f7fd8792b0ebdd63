/*
 * Tries the right side, then the left, with the top clamped to the available area; a frame taller
 * than that area starts at its top.
 */
#include "window_place.h"

#include <algorithm>

std::optional<QPoint> APP_PlaceBeside(const QRect& beside, QSize frame, const QRect& available) {
    const int top =
        std::max(available.top(), std::min(beside.top(), available.bottom() + 1 - frame.height()));
    if (beside.right() + frame.width() <= available.right())
        return QPoint(beside.right() + 1, top);
    if (beside.left() - frame.width() >= available.left())
        return QPoint(beside.left() - frame.width(), top);
    return std::nullopt;
}
