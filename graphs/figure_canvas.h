#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

class QPainter;

// The marks a figure is made of, in pixel units with (0, 0) the top-left
// corner of the top-left pixel, so that the same figure can be painted as
// pixels or written as vectors.
class FigureCanvas {
public:
    explicit FigureCanvas(const QFont& font) : font_(font) {}
    virtual ~FigureCanvas() = default;

    // The font of every text.
    const QFont& Font() const { return font_; }

    // A horizontal or vertical line one pixel wide through the pixels from
    // `from` to `to`, both included.
    virtual void Line(QPoint from, QPoint to, QRgb colour) = 0;
    // A frame one pixel wide on the outermost pixels of `rect`.
    virtual void Frame(const QRect& rect, QRgb colour) = 0;
    virtual void Fill(const QRect& rect, QRgb colour) = 0;
    // The image stretched over `target`, each pixel a sharp block.
    virtual void Image(const QRect& target, const QImage& image) = 0;
    // One line of text in the canvas's font, placed in `box` by `alignment`.
    virtual void Text(const QRect& box, Qt::Alignment alignment, const QString& text,
                      QRgb colour) = 0;
    // Lines one pixel wide through points anywhere, such as the contour
    // lines of one level; `group` names them where the canvas keeps names.
    virtual void Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                           const QString& group) = 0;

private:
    QFont font_;
};

// Visits the pixels that draw lines one pixel wide: where they cross the
// lines through the pixels' centres, across and up. Each lies within half a
// pixel of its line, and together they join up. (A painter's own aliased
// lines stray further.) Some come more than once.
template <typename Visit>
void GRAPH_ForEachLinePixel(const std::vector<std::vector<QPointF>>& lines, Visit visit) {
    const auto cross = [&](double a0, double b0, double a1, double b1, bool across) {
        if (a0 == b0)
            return;
        const double to = std::max(a0, b0);
        for (double centre = std::ceil(std::min(a0, b0) - 0.5) + 0.5; centre <= to; centre += 1) {
            const int k = static_cast<int>(std::floor(centre));
            const int j = static_cast<int>(std::floor(a1 + (centre - a0) * (b1 - a1) / (b0 - a0)));
            visit(across ? QPoint(k, j) : QPoint(j, k));
        }
    };
    for (const std::vector<QPointF>& line : lines) {
        for (std::size_t k = 1; k < line.size(); ++k) {
            const QPointF a = line[k - 1];
            const QPointF b = line[k];
            cross(a.x(), b.x(), a.y(), b.y(), true);
            cross(a.y(), b.y(), a.x(), b.x(), false);
        }
    }
}

// The canvas of a painter, drawing sharp pixels; the painter's transform
// applies.
class PainterCanvas : public FigureCanvas {
public:
    PainterCanvas(QPainter& painter, const QFont& font);
    ~PainterCanvas() override;

    void Line(QPoint from, QPoint to, QRgb colour) override;
    void Frame(const QRect& rect, QRgb colour) override;
    void Fill(const QRect& rect, QRgb colour) override;
    void Image(const QRect& target, const QImage& image) override;
    void Text(const QRect& box, Qt::Alignment alignment, const QString& text, QRgb colour) override;
    void Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                   const QString& group) override;

private:
    QPainter& painter_;
};
