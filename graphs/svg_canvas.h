#pragma once

#include "figure_canvas.h"

#include <QByteArray>
#include <QFontMetricsF>
#include <QSize>
#include <QXmlStreamWriter>

// A canvas written as an SVG 1.1 document of the given size in pixels: lines,
// frames and texts as vectors, images embedded as PNG.
class SvgCanvas : public FigureCanvas {
public:
    SvgCanvas(QSize size, const QFont& font);

    void Line(QPoint from, QPoint to, QRgb colour) override;
    void Frame(const QRect& rect, QRgb colour) override;
    void Fill(const QRect& rect, QRgb colour) override;
    void Image(const QRect& target, const QImage& image) override;
    void Text(const QRect& box, Qt::Alignment alignment, const QString& text, QRgb colour) override;
    void Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                   const QString& group) override;

    // The whole document; nothing can be added after.
    QByteArray Finish();

private:
    void Attributes(std::initializer_list<std::pair<const char*, double>> numbers);

    QByteArray document_;
    QXmlStreamWriter xml_;
    QFontMetricsF metrics_;
};
