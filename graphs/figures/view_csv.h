#pragma once

#include "view.h"
#include "view_points.h"

#include <string>

// Every point of a view as CSV, LF line ends: a first line of an empty field
// and the x of each column, then a line per row from the top (the largest y)
// of its y and its values. The coordinates are those the points' preludes
// gave the expression, so that each value can be computed again from its own
// row and column. A number is written with %.17g and ±Infinity as inf and
// -inf, a result that is not a number as its text in CSV quotes, a failed or
// uncomputed point as an empty field.
std::string GRAPH_ViewCsv(const ViewPoints& points, const ViewJob& job);

// The samples of a curve (core/curve.h) as CSV, LF line ends: a first line
// "x,f", then a line of each computed sample from the left, its x as the
// sample's prelude gave it and its value written as above.
std::string GRAPH_CurveCsv(const ViewPoints& samples, const ViewJob& lattice);
