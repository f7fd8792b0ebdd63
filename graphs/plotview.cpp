/*
 * Works out the ranges a plot shows after a zoom, a pan, a box selection or a widening to equal
 * units, and how an existing picture maps onto new ranges. The functions keep no state: each takes
 * ranges and a picture size and returns a result. Zooms and pans build a candidate for both axes
 * and hand it to Checked, which returns either the candidate or the old view. Pixel positions
 * become values through CALC_ViewX and CALC_ViewY.
 */
#include "plotview.h"

#include "view_ranges.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double PLOT_LIMIT = 1e15;
// The narrowest range relative to its largest value, and near zero at all.
constexpr double NARROWEST_RELATIVE = 1e-12;
constexpr double NARROWEST = 1e-300;

// Relative to the end of larger magnitude, because the spacing of doubles grows with it: a width
// of 1e-12 of a value still spans some 4500 doubles, more than the 2048 points of the largest
// view.
double Narrowest(AxisRange span) {
    return std::max(NARROWEST,
                    NARROWEST_RELATIVE * std::max(std::fabs(span.from), std::fabs(span.to)));
}

// Scaled about `centre`, but never narrower than the narrowest range there.
AxisRange ScaledAbout(AxisRange span, double centre, double factor) {
    const double width = span.to - span.from;
    const double narrowest = Narrowest({centre - width / 2, centre + width / 2});
    // Stops the zoom at the narrowest width instead of refusing it: about 1, a width of 4e-12 with
    // factor 0.125 would become 5e-13, so the factor becomes 0.25. The cap of 1 keeps a zoom from
    // widening a range that is already too narrow.
    if (width * factor < narrowest)
        factor = std::min(1.0, narrowest / width);
    return {centre + (span.from - centre) * factor, centre + (span.to - centre) * factor};
}

// Needs an ascending range, as a negative width counts as too narrow. An end that is NaN or
// infinite fails the comparisons.
bool Within(AxisRange span) {
    return std::fabs(span.from) <= PLOT_LIMIT && std::fabs(span.to) <= PLOT_LIMIT &&
           span.to - span.from >= Narrowest(span) * (1 - 1e-9);
}

// Widened about its centre to `half` on either side, in its own direction,
// but never narrower than it was.
AxisRange Widened(AxisRange span, double half) {
    const double low = std::min(span.from, span.to);
    const double high = std::max(span.from, span.to);
    const double centre = (low + high) / 2;
    // With span 4..0 and half 3 the centre is 2 and wide is -1..5, returned as 5..-1.
    const AxisRange wide{std::min(low, centre - half), std::max(high, centre + half)};
    return span.to < span.from ? AxisRange{wide.to, wide.from} : wide;
}

// Both axes change or neither does, so a limit met on one axis cannot distort the picture.
ViewRanges Checked(const ViewRanges& now, AxisRange x, AxisRange y) {
    if (!Within(x) || !Within(y))
        return now;
    return {x, y};
}

AxisRange Ascending(AxisRange range) {
    return {std::min(range.from, range.to), std::max(range.from, range.to)};
}

} // namespace

ViewRanges GRAPH_PlotAscending(const ViewRanges& view) {
    return {Ascending(view.x), Ascending(view.y)};
}

// The axis with the larger unit keeps its ends exactly.
ViewRanges GRAPH_PlotEqualUnits(const ViewRanges& view, int width, int height) {
    // The ends lie on the first and last pixel, so n pixels make n - 1 steps; a single pixel
    // counts as one step to avoid dividing by zero.
    const int columns = std::max(width - 1, 1);
    const int rows = std::max(height - 1, 1);
    const double perColumn = std::fabs(view.x.to - view.x.from) / columns;
    const double perRow = std::fabs(view.y.to - view.y.from) / rows;
    if (perColumn >= perRow)
        return {view.x, Widened(view.y, perColumn * rows / 2)};
    return {Widened(view.x, perRow * columns / 2), view.y};
}

ViewJob GRAPH_PlotJob(const ViewSource& source, const ViewRanges& asked, QSize size,
                      bool equalUnits) {
    const int width = size.width();
    const int height = size.height();
    return {.library = source.library,
            .expression = source.expression,
            .folding = source.folding,
            .ranges = equalUnits ? GRAPH_PlotEqualUnits(asked, width, height) : asked,
            .width = width,
            .height = height};
}

bool GRAPH_PlotRangeHolds(AxisRange range) {
    // Sorted first, since Within rejects descending ranges.
    return Within(Ascending(range));
}

ViewRanges GRAPH_PlotZoomAt(const ViewRanges& view, int width, int height, QPoint at, int steps) {
    // Each step halves the ranges: 2 steps give 0.25, -1 gives 2.
    const double factor = std::ldexp(1.0, -steps);
    const int column = std::clamp(at.x(), 0, width - 1);
    const int row = std::clamp(at.y(), 0, height - 1);
    return Checked(view, ScaledAbout(view.x, CALC_ViewX(view, width, column), factor),
                   ScaledAbout(view.y, CALC_ViewY(view, height, row), factor));
}

ViewRanges GRAPH_PlotZoomToBox(const ViewRanges& view, int width, int height, QPoint from,
                               QPoint to) {
    const int left = std::clamp(std::min(from.x(), to.x()), 0, width - 1);
    const int right = std::clamp(std::max(from.x(), to.x()), 0, width - 1);
    const int top = std::clamp(std::min(from.y(), to.y()), 0, height - 1);
    const int bottom = std::clamp(std::max(from.y(), to.y()), 0, height - 1);
    // Rows count downward while y grows upward, so the bottom row gives the lower end. A box
    // without width or height yields an empty range, and Checked keeps the view.
    return Checked(view, {CALC_ViewX(view, width, left), CALC_ViewX(view, width, right)},
                   {CALC_ViewY(view, height, bottom), CALC_ViewY(view, height, top)});
}

ViewRanges GRAPH_PlotPan(const ViewRanges& view, int width, int height, QPoint by) {
    // The range moves against the drag: 0..10 over 101 columns, dragged 20 pixels right, becomes
    // -2..8. For y the sign flips, as rows run downward.
    const double dx = -by.x() * (view.x.to - view.x.from) / std::max(width - 1, 1);
    const double dy = by.y() * (view.y.to - view.y.from) / std::max(height - 1, 1);
    return Checked(view, {view.x.from + dx, view.x.to + dx}, {view.y.from + dy, view.y.to + dy});
}

// Column c of `from` lies at column a + s·c of `to`, and rows alike; a
// pixel's centre, half a pixel in, goes onto the centre of its place.
QTransform GRAPH_PlotMoved(const ViewRanges& from, const ViewRanges& to, int width, int height) {
    const double columns = std::max(width - 1, 1);
    const double rows = std::max(height - 1, 1);
    const double toWidth = to.x.to - to.x.from;
    const double toHeight = to.y.to - to.y.from;
    const double sx = (from.x.to - from.x.from) / toWidth;
    const double sy = (from.y.to - from.y.from) / toHeight;
    const double ax = (from.x.from - to.x.from) * columns / toWidth;
    const double ay = (to.y.to - from.y.to) * rows / toHeight;
    // From x 0..10 to 0..5 over 101 columns, sx is 2 and ax 0: the centre of column 10, at 10.5,
    // lands on 20.5, the centre of column 20, and both columns stand for x = 1.
    return {sx, 0, 0, sy, ax + 0.5 - 0.5 * sx, ay + 0.5 - 0.5 * sy};
}
