#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "figure_contours.h"
#include "view_points.h"

#include <QString>

#include <optional>

// The scale's range where the view has values: a count's levels lie there,
// since the diverging map widens its scale past them.
ColourScale GRAPH_ContourScale(const ViewPoints& points, const ColourScale& scale);

// The contour lines a request draws through a view's plotted values, on the
// lattice of points of `step`, at the levels it asks of the scale where
// there are values (GRAPH_ContourScale), with their labels placed on a map
// of one pixel per point; none while the view has no scale.
FigureContours GRAPH_PlotContours(const ViewPoints& points, int step, const ContourRequest& request,
                                  const std::optional<ColourScale>& scale);

// What to tell of the levels that draw no line through the view:
// "51: no line, the values run from -1 to 1", the levels separated by commas
// and every number written shortest; nothing where each level draws one or
// the view has no values.
std::optional<QString> GRAPH_ContoursWithoutLines(const FigureContours& contours,
                                                  const ViewPoints& points);
