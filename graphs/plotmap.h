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
#include <string>

// The one value of a view whose finite values all plot the same, written
// as the readout writes values; nothing when they differ or none has a
// finite value yet.
std::optional<Tick> GRAPH_PlotConstant(const ViewPoints& points);

// The kinds of points without a colour of the map among the view's points:
// failed ones, results that are not numbers, and points not computed yet.
FigureLegend GRAPH_PlotLegend(const ViewPoints& points);

// Draws every pixel of the map, one per point: a point not computed yet
// shows the nearest coarser point that stands for it, and the not-computed
// pattern where there is none. A value of ±Infinity takes the map's end
// colour, with or without a scale, and so does a value below every range:
// one on Log not above 0. The image is width x height, ARGB32.
void GRAPH_PaintPlot(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                     ColourMap map, const std::optional<ColourScale>& scale);

// Fills the whole image with the not-computed pattern.
void GRAPH_PaintNotComputed(QImage& image);

// Draws the blocks of points just come in, as GRAPH_PaintPlot would with the
// same scale, where they come in coarse to fine.
void GRAPH_PaintPlotPoints(QImage& image, const ViewPoints& points, const RefinementOrder& order,
                           ColourMap map, const std::optional<ColourScale>& scale,
                           std::span<const ViewPoint> arrived);

// A coordinate of a pixel whose neighbours, where it has them, sit at
// `before` and `after`: the value rounded to the fewest significant digits
// that read back inside the pixel (halfway to each neighbour) and differ
// from the neighbours rounded alike, as the shortest text of that number;
// the shortest text of the value itself where it has no neighbour.
std::string GRAPH_PixelCoordinate(double at, std::optional<double> before,
                                  std::optional<double> after);

// A plotted number as the readout writes it: the shortest text that reads
// back as the same double, and Infinity or -Infinity.
QString GRAPH_ValueText(double value);

// The readout of the point at a column and row: "x=<x> y=<y> f=<value>"
// with x and y as GRAPH_PixelCoordinate writes them and the value as
// GRAPH_ValueText does, "... f=<text>" for a result that is not a number,
// "... f failed: <description>" and "... f not computed".
QString GRAPH_PlotReadout(const ViewPoints& points, const ViewJob& job, ViewPoint point);

// What the readout says of a point: "f=<value>", "f=<text>" for a result
// that is not a number, "f failed: <the description's first line>" and
// "f not computed".
QString GRAPH_PointValueText(const ViewPoints& points, std::size_t index);
// What a status adds of the points so far: ", <N> infinite" and ", <N>
// failed: <the first failure's first line>" where there are such.
QString GRAPH_StatusCounts(const ViewPoints& points);
// The first line of a failure's description.
QString GRAPH_FirstLine(const std::u16string& text);

// The status of a view: its progress while points are missing, and once all
// are computed "<W> × <H> points in <T> s", with ", <N> infinite" when some
// values are ±Infinity and ", <N> failed: <first failure>" when some failed.
QString GRAPH_PlotStatus(const ViewPoints& points, double seconds, bool stopped);
