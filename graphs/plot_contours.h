#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "figure_contours.h"
#include "view_points.h"

#include <optional>

// The contour lines a request draws through a view's plotted values, on the
// lattice of points of `step`, at the levels it asks of the scale, with their
// labels placed on a map of one pixel per point; none while the view has no
// scale.
FigureContours GRAPH_PlotContours(const ViewPoints& points, int step, const ContourRequest& request,
                                  const std::optional<ColourScale>& scale);
