#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>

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
    void Text(const QRect& box, Qt::Alignment alignment, const QString& text,
              QRgb colour) override;
    void Polylines(const std::vector<std::vector<QPointF>>& lines, QRgb colour,
                   const QString& group) override;

private:
    QPainter& painter_;
};
