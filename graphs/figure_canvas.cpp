#include "figure_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PainterCanvas::PainterCanvas(QPainter& painter, const QFont& font) : FigureCanvas(font), painter_(painter) {
    painter_.save();
    painter_.setFont(font);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

PainterCanvas::~PainterCanvas() {
    painter_.restore();
}

void PainterCanvas::Line(QPoint from, QPoint to, QRgb colour) {
    painter_.setPen(QColor(colour));
    painter_.drawLine(from, to);
}

void PainterCanvas::Frame(const QRect& rect, QRgb colour) {
    painter_.setPen(QColor(colour));
    painter_.setBrush(Qt::NoBrush);
    // An aliased outline covers one pixel more than the rectangle each way.
    painter_.drawRect(rect.adjusted(0, 0, -1, -1));
}

void PainterCanvas::Fill(const QRect& rect, QRgb colour) {
    painter_.fillRect(rect, QColor(colour));
}

void PainterCanvas::Image(const QRect& target, const QImage& image) {
    painter_.drawImage(target, image);
}

void PainterCanvas::Text(const QRect& box, Qt::Alignment alignment, const QString& text,
                         QRgb colour) {
    painter_.setPen(QColor(colour));
    painter_.drawText(box, static_cast<int>(alignment), text);
}

namespace {

// The pixels where a segment crosses the lines through the pixels' centres,
// across and up: each lies within half a pixel of the segment, and together
// they join up. (The painter's own aliased lines stray further.)
void AddCrossings(QPointF a, QPointF b, std::vector<QPoint>& pixels) {
    const auto cross = [&](double a0, double b0, double a1, double b1, bool across) {
        if (a0 == b0)
            return;
        const double from = std::min(a0, b0);
        const double to = std::max(a0, b0);
        for (double centre = std::ceil(from - 0.5) + 0.5; centre <= to; centre += 1) {
            const double other = a1 + (centre - a0) * (b1 - a1) / (b0 - a0);
            const int k = static_cast<int>(std::floor(centre));
            const int j = static_cast<int>(std::floor(other));
            pixels.push_back(across ? QPoint(k, j) : QPoint(j, k));
        }
    };
    cross(a.x(), b.x(), a.y(), b.y(), true);
    cross(a.y(), b.y(), a.x(), b.x(), false);
}

} // namespace

void PainterCanvas::Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                              const QString&) {
    std::vector<QPoint> pixels;
    for (const std::vector<QPointF>& line : lines) {
        for (std::size_t k = 1; k < line.size(); ++k)
            AddCrossings(line[k - 1], line[k], pixels);
    }
    painter_.setPen(QPen(QColor(colour), 1));
    painter_.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}
