/*
 * Paints a figure's marks as sharp pixels through a painter it borrows, whose earlier state comes
 * back when the canvas is destroyed; the painter must therefore outlive the canvas.
 */
#include "figure_canvas.h"

#include <QPainter>

PainterCanvas::PainterCanvas(QPainter& painter, const QFont& font)
    : FigureCanvas(font), painter_(painter) {
    // Paired with the restore in the destructor, so the font, pen, brush and hint set here do not
    // leak into the caller's later painting.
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
    // Without this the painter's current brush would fill the inside.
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

void PainterCanvas::Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                              const QString&) {
    // Pixels visited twice do no harm, as QColor made from a QRgb is opaque.
    std::vector<QPoint> pixels;
    GRAPH_ForEachLinePixel(lines, [&](QPoint pixel) { pixels.push_back(pixel); });
    painter_.setPen(QPen(QColor(colour), 1));
    painter_.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}
