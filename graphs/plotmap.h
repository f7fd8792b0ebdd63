#pragma once

#include "colours.h"
#include "figure.h"
#include "refinement.h"
#include "ticks.h"
#include "view_points.h"

#include <QImage>
#include <QString>

#include <optional>
#include <span>

// The colour scale of a view's values: from the smallest to the largest
// plotted value, widened as the main map widens it; nothing before any point
// has a value.
std::optional<ColourScale> GRAPH_PlotScale(const ViewPoints& points, ColourMap map);

// The one value of a view whose values all plot the same, in the format of
// the view as the readout writes values; nothing when they differ or none
// has a value yet.
std::optional<Tick> GRAPH_PlotConstant(const ViewPoints& points, int formatIndex);

// The kinds of points without a colour of the map among the view's points:
// failed ones, results that are not numbers, and points not computed yet.
FigureLegend GRAPH_PlotLegend(const ViewPoints& points);

// Draws every pixel of the map, one per point: a point not computed yet
// shows the nearest coarser point that stands for it, and the not-computed
// pattern where there is none. The image is width x height, ARGB32.
void GRAPH_PaintPlot(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                     const std::optional<ColourScale>& scale);

// Fills the whole image with the not-computed pattern.
void GRAPH_PaintNotComputed(QImage& image);

// Draws the blocks of points just come in, as GRAPH_PaintPlot would with the
// same scale, where they come in coarse to fine.
void GRAPH_PaintPlotPoints(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                           const std::optional<ColourScale>& scale,
                           std::span<const ViewPoint> arrived);

// The readout of the point at a column and row: "x=<x> y=<y> f=<value>" with
// the value in the format of the view, "... f=<text>" for a result that is
// not a number, "... f failed: <description>" and "... f not computed".
QString GRAPH_PlotReadout(const ViewPoints& points, const ViewJob& job, ViewPoint point);

// The status of a view: its progress while points are missing, and once all
// are computed "<W> × <H> points in <T> s", with ", <N> failed: <first
// failure>" when some failed.
QString GRAPH_PlotStatus(const ViewPoints& points, double seconds, bool stopped);
