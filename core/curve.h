#pragma once

#include "view.h"
#include "view_points.h"

#include <cstddef>
#include <functional>
#include <vector>

// A curve of f(x): the view's function where it reads no y, sampled on a
// lattice finer than the view's columns. The first samples fall on the
// columns; more go where two neighbours lie far apart, halving the gap
// between them, until they lie close or one lattice step apart. Two
// neighbours one step apart and still far apart are a jump: the curve
// breaks there rather than joining the two sides.

// A column splits into this many lattice steps at the most.
inline constexpr int CURVE_STEPS_PER_COLUMN = 256;
// Neighbours further apart than this many pixels are refined.
inline constexpr double CURVE_GAP_PIXELS = 3;

// The job whose points are the curve's lattice, one row over the view's x
// range: its column c is at the view's column c / CURVE_STEPS_PER_COLUMN.
ViewJob CALC_CurveJob(const ViewJob& view);

// The lattice index of a view's column.
inline int CALC_CurveIndex(int column) {
    return column * CURVE_STEPS_PER_COLUMN;
}

// Where a value lies on the curve's value axis, in pixels; any non-finite
// result is off the axis.
using CurvePixel = std::function<double(double value)>;

// The samples of the first pass: one on each of the view's columns.
std::vector<ViewPoint> CALC_CurveFirstSamples(int columns);

// The samples that halve each gap between neighbouring samples computed so
// far that lie more than CURVE_GAP_PIXELS apart, or of which one has a value
// and the other not, while more than one lattice step lies between them.
std::vector<ViewPoint> CALC_CurveRefinement(const ViewPoints& samples, const CurvePixel& pixel);

// A piece of the curve drawn as one line: lattice indexes and their pixels.
struct CurvePoint {
    int index;
    double pixel;
};
using CurvePiece = std::vector<CurvePoint>;

// The curve's pieces: runs of neighbouring samples with finite values that
// lie on the axis, broken at any other sample and at each jump.
std::vector<CurvePiece> CALC_CurvePieces(const ViewPoints& samples, const CurvePixel& pixel);
