#pragma once

#include "colours.h"
#include "figure_contours.h"
#include "plot_scale.h"
#include "ticks.h"
#include "view_ranges.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class FigureCanvas;

// What the plot's figure shows around its map.
struct FigurePlan {
    QString title; // the expression, and the values of its parameters
    ViewRanges view;
    // The values the colours span; nothing while no point has a value.
    std::optional<ColourScale> scale{};
    bool folded = false;
    FigureContours contours{};
    // The value of a map whose values all plot the same, written as the
    // readout writes it: the bar shows that alone.
    std::optional<Tick> constant{};
    // Where some values lie beyond the scale's ends: the bar points there.
    ScaleBeyond beyond{};
};

// Where each part of the figure goes: the title above, the map with its y
// axis on the left and its x axis below, and to the right the colour bar
// with its caption above and the legend of the points without a colour
// below. Above and below the bar are the places of its pointed ends.
struct FigureLayout {
    QSize whole;
    QRect title;
    QRect map;
    QRect caption;
    QRect bar;
    QRect highEnd;
    QRect lowEnd;
    QRect legend;
    std::vector<Tick> xTicks;
    std::vector<Tick> yTicks;
    std::vector<Tick> barTicks;
};

// The map's place depends on the size and on the y axis's labels only, not
// on the values, so it stays put while the values come in.
FigureLayout GRAPH_LayoutFigure(QSize size, const FigurePlan& plan, const QFont& font);
// The layout of the smallest figure around a map of this size.
FigureLayout GRAPH_LayoutFigureForMap(QSize map, const FigurePlan& plan, const QFont& font);
// The rest of the layout around a map placed before.
FigureLayout GRAPH_LayoutFigureAround(QRect map, QSize size, const FigurePlan& plan,
                                      const QFont& font);

// Draws everything but the map's own pixels and lines: title (elided when
// long), frame, axes, colour bar with its ticks on the scale, a mark at each
// contour level and a triangle in the end's colour at each end beyond which
// some values lie, and legend.
void GRAPH_DrawFigure(FigureCanvas& canvas, const FigureLayout& layout, const FigurePlan& plan);

// The caption of the colour bar.
QString GRAPH_BarCaption(bool folded);
