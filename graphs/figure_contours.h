#pragma once

#include "figure_canvas.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

using ContourLines = std::vector<std::vector<QPointF>>;

// One level's contour lines as a figure draws them.
struct FigureContour {
    double level;
    QString label;
    // In the map's pixel units; shared, since every frame's plan holds them.
    std::shared_ptr<const ContourLines> lines;
    // Where the label sits on the map; none where no line has room for it,
    // and the colour bar lists it instead.
    std::optional<QRect> labelBox;
};
using FigureContours = std::vector<FigureContour>;

constexpr QRgb CONTOUR_INK = qRgb(0, 0, 0);

// Places each level's label along one of its lines, where a line runs long
// enough under it, within the map, apart from the labels placed before.
void GRAPH_PlaceContourLabels(FigureContours& contours, QSize map, const QFont& font);

// Paints the lines and labels of GRAPH_DrawContours on a transparent picture
// of the map's size, at once where a painter would take a while. The picture
// is made anew only when its size changes: fresh memory costs more than the
// lines.
void GRAPH_PaintContourOverlay(QImage& overlay, const FigureContours& contours, QSize map);

// The lines and the labels placed on the map, the map's top-left at `origin`.
void GRAPH_DrawContours(FigureCanvas& canvas, QPoint origin, const FigureContours& contours);
