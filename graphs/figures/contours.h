#pragma once

#include "view_points.h"

#include <span>
#include <vector>

// A place on the view in point coordinates: column (0 = left) and row (0 = top), fractional between
// points.
struct ContourPoint {
    double column;
    double row;
    bool operator==(const ContourPoint&) const = default;
};

// A level's lines; a closed line ends on its first point.
struct ContourLevel {
    double level;
    std::vector<std::vector<ContourPoint>> lines;
};

// The lines of each level through the plotted values (ViewPoints::Plot) of the points on the
// lattice of `step` (every step-th column and row from 0, as RefinementOrder numbers them), by
// marching squares over the cells whose four corners all hold a number (PointState::Value); never
// through failed, not-a-number or uncomputed points. Levels as given, one ContourLevel each, in
// order; a level that is not a number has no lines, nor has any level when step < 1.
//
// A corner counts as above a level when its value is >= the level, so a line passes between a
// point of exactly the level and its lower neighbours. Crossings are interpolated linearly along
// the cell edges, and a crossing is one point shared by the two cells of its edge, so the lines
// join across cells. A cell with two diagonal corners above and two below is a saddle: the mean of
// its four corners decides whether the corners above connect through its middle. Lines of one
// level never cross, and each is closed or ends at the border of the cells drawn. A line whose
// points all coincide (a single point of exactly the level) is left out.
std::vector<ContourLevel> GRAPH_Contours(const ViewPoints& points, int step,
                                         std::span<const double> levels);
