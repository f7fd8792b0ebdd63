#pragma once

#include "colours.h"
#include "contour_levels.h"
#include "contours.h"
#include "view_points.h"

#include <QString>

#include <optional>
#include <vector>

// The contour lines a figure draws over its map, in the map's point
// coordinates, each level with its label.
struct FigureContours {
    std::vector<ContourLevel> levels;
    std::vector<QString> labels; // one per level
};

// The lines a request draws through the points on the lattice of `step`,
// over the scale's values; none while the view has no scale.
FigureContours GRAPH_PlotContours(const ViewPoints& points, int step,
                                  const ContourRequest& request,
                                  const std::optional<ColourScale>& scale);
