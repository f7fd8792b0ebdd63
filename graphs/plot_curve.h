#pragma once

#include "curve.h"
#include "figure.h"
#include "figure_canvas.h"
#include "plot_scale.h"
#include "view.h"
#include "view_points.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// The plot of a view whose text reads no y: a curve of f(x) through samples
// of the view's x range (core/curve.h), over a value axis in place of y.
// The samples are the ViewPoints of CALC_CurveJob(view), one row.

// The value axis, from its low end (from) to its high end (to), chosen as the
// colour scale chooses its ends (Linear alone): automatic ends read the
// samples on the view's columns, evenly spread as a map's points are, and
// the extremes of every sample; a single value v lies in the middle of
// v ± |v| / 2 (±1 for 0). Nothing while an automatic end has no value.
std::optional<AxisRange> GRAPH_CurveAxis(const ViewPoints& samples, const ScaleChoice& choice);

// Where a value lies on the axis in pixel rows of a map `rows` high, from
// 0 at its top edge: the first row's centre stands for the high end, the
// last one's for the low end.
double GRAPH_CurveRow(double value, const AxisRange& axis, int rows);

// The pixels refinement reads: the same, held to a pixel beyond the map's
// edges, so that a curve far off the axis is not refined there.
CurvePixel GRAPH_CurveRefinementPixel(const AxisRange& axis, int rows);

// The next round of refinement on a map `rows` high, on the axis as the
// samples so far and the choice set it; nothing once the curve is done.
std::vector<ViewPoint> GRAPH_CurveNextRound(const ViewPoints& samples, const ScaleChoice& choice,
                                            int rows);

// The curve on a map of `map` pixels: its pieces as lines, a sample at
// lattice index i at x = i / CURVE_STEPS_PER_COLUMN + 0.5, cut at the map's
// top and bottom edges, and the columns of failed and not-a-number samples
// (failed where both lie in one column).
FigureCurve GRAPH_Curve(const ViewPoints& samples, const AxisRange& axis, QSize map);

// The curve as the window's map: white, its marks, and its lines one pixel
// wide in the figure's ink, as a file's picture draws them.
void GRAPH_PaintCurve(QImage& image, const FigureCurve& curve);

// The curve drawn over `target`, a map of `pixels` pixels stretched there.
void GRAPH_DrawCurve(FigureCanvas& canvas, const QRect& target, QSize pixels,
                     const FigureCurve& curve);

// The kinds of samples without a value: failed ones and results that are not
// numbers. Samples not computed are not missing: the curve joins its others.
FigureLegend GRAPH_CurveLegend(const ViewPoints& samples);

// The readout of a column: "x=<x> f=<value>" of the computed sample nearest
// to the column's centre within it, written as the map's readout writes
// them, and "f not computed" where the column has none.
QString GRAPH_CurveReadout(const ViewPoints& samples, const ViewJob& view, int column);

// The status of a curve: its progress while refining, and once done "<N>
// samples in <T> s", with the infinite and failed ones as a map's status.
QString GRAPH_CurveStatus(const ViewPoints& samples, double seconds, bool refining, bool stopped);
