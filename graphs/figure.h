#pragma once

#include "colours.h"
#include "figure_contours.h"
#include "plot_scale.h"
#include "ticks.h"
#include "view_ranges.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class FigureCanvas;

// The colours of the figure's texts, ticks and frames.
constexpr QRgb FIGURE_INK = qRgb(0, 0, 0);
constexpr QRgb FIGURE_FRAME = qRgb(96, 96, 96);

// The kinds of points without a colour of the map that a picture holds:
// the legend lists these alone.
struct FigureLegend {
    bool failed = false;
    bool notANumber = false;
    bool notComputed = false;
    bool operator==(const FigureLegend&) const = default;
};

// The columns from `from` to `to` under which a curve has samples that
// failed or are not numbers, marked in the map's colour for them.
struct FigureCurveMark {
    int from;
    int to;
    QRgb colour;
    bool operator==(const FigureCurveMark&) const = default;
};

// A curve of f(x) drawn on a white map in place of its pixels: its lines in
// the map's pixel units, (0, 0) the map's top-left corner, and the marks of
// a strip of CURVE_MARK_ROWS along the map's bottom.
struct FigureCurve {
    std::vector<std::vector<QPointF>> lines;
    std::vector<FigureCurveMark> marks;
    bool operator==(const FigureCurve&) const = default;
};
inline constexpr int CURVE_MARK_ROWS = 4;

// What the plot's figure shows around its map.
struct FigurePlan {
    // The expression and the values of its parameters, or the user's own
    // title; drawn on one line.
    QString title;
    ViewRanges view;
    // The values the colours span; nothing while no point has a value.
    std::optional<ColourScale> scale{};
    bool folded = false;
    FigureContours contours{};
    // The value of a map whose values all plot the same, written as the
    // readout writes it: the bar shows that alone.
    std::optional<Tick> constant{};
    FigureLegend legend{};
    // Where some values lie beyond the scale's ends: the bar points there.
    ScaleBeyond beyond{};
    // A curve's figure: its vertical axis, named f, is view.y, the values'
    // axis; no bar.
    std::optional<FigureCurve> curve{};
};

// Where each part of the figure goes: the title above, the map with its y
// axis and the name y on the left and its x axis and the name x below, and
// to the right the column of the colour bar with its caption above and the
// legend of the points without a colour below. Above and below the bar are
// the places of its pointed ends. Every label is measured: none passes the
// figure's edge.
struct FigureLayout {
    QSize whole;
    QRect title;
    QRect map;
    QRect xName;
    QRect yName;
    QRect column;
    QRect caption;
    QRect bar;
    QRect highEnd;
    QRect lowEnd;
    QRect legend;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    std::vector<Tick> barTicks;
};

// The width the right column needs beside a map of this height: the bar with
// its widest label, the caption and the legend, and never less than usual
// labels need, so that the figures of a view mostly share one width.
int GRAPH_FigureColumn(int mapHeight, const FigurePlan& plan, const QFont& font);

// The layouts keep the legend's room for every kind, shown or not, so that
// the bar keeps its length whatever points come in, and make the right
// column as wide as its plan needs and at least `leastColumn`.

// The figure of this size. The map's place depends on the size, the axes'
// labels and the column's width, not on the values while the column holds
// their labels; a curve's keeps the room of usual labels for its value axis.
FigureLayout GRAPH_LayoutFigure(QSize size, const FigurePlan& plan, const QFont& font,
                                int leastColumn = 0);
// The layout of the smallest figure around a map of this size.
FigureLayout GRAPH_LayoutFigureForMap(QSize map, const FigurePlan& plan, const QFont& font,
                                      int leastColumn = 0);
// The rest of the layout around a map placed before.
FigureLayout GRAPH_LayoutFigureAround(QRect map, QSize size, const FigurePlan& plan,
                                      const QFont& font, int leastColumn = 0);

// Draws everything but the map's own pixels and lines: title, frame, axes
// with their names, colour bar with its ticks on the scale, a mark at each
// contour level and a triangle in the end's colour at each end beyond which
// some values lie, and legend.
void GRAPH_DrawFigure(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan);

// A title as one line within `width`: its lines trimmed, the empty ones
// left out and the rest joined with " ⏎ ", elided in the middle where
// too long.
QString GRAPH_TitleLine(const QString& title, const QFontMetricsF& metrics, double width);

// The caption of the colour bar.
QString GRAPH_BarCaption(bool folded);
