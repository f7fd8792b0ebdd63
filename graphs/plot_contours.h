#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "figure_contours.h"
#include "view_points.h"

#include <QString>

#include <optional>

// The contour lines a request draws through a view's plotted values, on the
// lattice of points of `step`, with their labels placed on a map of one
// pixel per point; none while the view has no scale. Counted levels are
// chosen over the plotted values, from the smallest to the largest.
FigureContours GRAPH_PlotContours(const ViewPoints& points, int step, const ContourRequest& request,
                                  const std::optional<ColourScale>& scale);

// What to tell of the levels that draw no line through the view:
// "51: no line, the values run from -1 to 1", the levels separated by commas
// and every number written shortest; nothing where each level draws one or
// the view has no values.
std::optional<QString> GRAPH_ContoursWithoutLines(const FigureContours& contours,
                                                  const ViewPoints& points);
