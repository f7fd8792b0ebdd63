/*
 * Chooses where contour labels sit and draws lines and labels, either into a map-sized overlay or
 * onto a figure canvas. Placement stores each box in labelBox, in map pixels, and both drawing
 * paths read it, so placement has to come first for labels to appear. Both paths draw all lines
 * before any label, and share the label drawing, which shifts the boxes by the map's origin.
 */
#include "figure_contours.h"

#include "figure_file.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr QRgb LABEL_GROUND = qRgb(255, 255, 255);
// A line carries its label only where it runs this many labels' widths.
constexpr double ROOM = 3;
// Places tried along a line, from its middle outward.
constexpr double PLACES[] = {0.5, 0.25, 0.75, 0.375, 0.625, 0.125, 0.875};
constexpr int LABEL_MARGIN = 2;

double Length(const std::vector<QPointF>& line) {
    double length = 0;
    for (std::size_t k = 1; k < line.size(); ++k)
        length += QLineF(line[k - 1], line[k]).length();
    return length;
}

// The point `distance` along a line.
QPointF Along(const std::vector<QPointF>& line, double distance) {
    for (std::size_t k = 1; k < line.size(); ++k) {
        const QLineF piece(line[k - 1], line[k]);
        // The length test avoids 0/0 when two successive points coincide.
        if (distance <= piece.length())
            return piece.length() > 0 ? piece.pointAt(distance / piece.length()) : piece.p1();
        distance -= piece.length();
    }
    // Reached when rounding leaves a little distance after the last piece; the line must have a
    // point.
    return line.back();
}

std::optional<QRect> PlaceOnLines(const FigureContour& contour, QSize labelSize, const QRect& map,
                                  const std::vector<QRect>& taken) {
    std::vector<double> lengths;
    for (const std::vector<QPointF>& line : *contour.lines)
        lengths.push_back(Length(line));
    std::vector<std::size_t> longestFirst(lengths.size());
    std::iota(longestFirst.begin(), longestFirst.end(), std::size_t{0});
    // Stable, so lines of equal length keep their given order.
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [&](std::size_t a, std::size_t b) { return lengths[a] > lengths[b]; });
    for (const std::size_t k : longestFirst) {
        // A label 30 wide needs a line of at least 90. The order is longest first, so every later
        // line is too short as well.
        if (lengths[k] < ROOM * labelSize.width())
            break;
        for (const double place : PLACES) {
            const QPointF at = Along((*contour.lines)[k], place * lengths[k]);
            QRect box(QPoint(0, 0), labelSize);
            // Floor gives the pixel holding the point, also for negative coordinates, where a bare
            // cast would round towards zero.
            box.moveCenter(
                QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))));
            // Only the candidate is widened, so two labels keep 2 pixels between them, not 4. The
            // map test uses the plain box, so a label may touch the map's edge.
            const QRect apart =
                box.adjusted(-LABEL_MARGIN, -LABEL_MARGIN, LABEL_MARGIN, LABEL_MARGIN);
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRect& other) {
                return other.intersects(apart);
            });
            if (map.contains(box) && free)
                return box;
        }
    }
    return std::nullopt;
}

} // namespace

void GRAPH_PlaceContourLabels(FigureContours& contours, QSize map, const QFont& font) {
    const QFontMetricsF metrics(font);
    const int height = static_cast<int>(std::ceil(metrics.height()));
    std::vector<QRect> taken;
    // Earlier contours choose first; later ones must avoid their boxes.
    for (FigureContour& contour : contours) {
        // An advance of 27.3 gives 28 + 4 = 32.
        const QSize size(static_cast<int>(std::ceil(metrics.horizontalAdvance(contour.label))) + 4,
                         height);
        contour.labelBox = PlaceOnLines(contour, size, QRect(QPoint(0, 0), map), taken);
        if (contour.labelBox)
            taken.push_back(*contour.labelBox);
    }
}

namespace {

void DrawLabels(FigureCanvas& canvas, QPoint origin, const FigureContours& contours) {
    for (const FigureContour& contour : contours) {
        if (!contour.labelBox)
            continue;
        const QRect box = contour.labelBox->translated(origin);
        // The opaque ground hides the lines beneath the text.
        canvas.Fill(box, LABEL_GROUND);
        canvas.Text(box, Qt::AlignCenter, contour.label, CONTOUR_INK);
    }
}

} // namespace

void GRAPH_PaintContourOverlay(QImage& overlay, const FigureContours& contours, QSize map) {
    if (overlay.size() != map || overlay.format() != QImage::Format_ARGB32_Premultiplied)
        overlay = QImage(map, QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    const QRect inside(QPoint(0, 0), map);
    QRgb* const pixels = reinterpret_cast<QRgb*>(overlay.bits());
    const qsizetype perLine = overlay.bytesPerLine() / qsizetype{sizeof(QRgb)};
    for (const FigureContour& contour : contours) {
        GRAPH_ForEachLinePixel(*contour.lines, [&](QPoint pixel) {
            // Lines may run outside the map, and this writes straight to memory. The ink is
            // opaque, so its premultiplied value is the same.
            if (inside.contains(pixel))
                pixels[pixel.y() * perLine + pixel.x()] = CONTOUR_INK;
        });
    }
    QPainter painter(&overlay);
    PainterCanvas canvas(painter, GRAPH_FigureFont());
    DrawLabels(canvas, {0, 0}, contours);
}

void GRAPH_DrawContours(FigureCanvas& canvas, QPoint origin, const FigureContours& contours) {
    for (const FigureContour& contour : contours) {
        // The lines are shared and const, so a copy is shifted.
        ContourLines lines = *contour.lines;
        for (std::vector<QPointF>& line : lines) {
            for (QPointF& point : line)
                point += origin;
        }
        canvas.Polylines(lines, CONTOUR_INK, contour.label);
    }
    // Labels go over every line, so that none crosses them.
    DrawLabels(canvas, origin, contours);
}
