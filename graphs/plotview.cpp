#include "plotview.h"

#include "grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double PLOT_LIMIT = 1e15;
// The narrowest range relative to its largest value, and near zero at all.
constexpr double NARROWEST_RELATIVE = 1e-12;
constexpr double NARROWEST = 1e-300;

struct Span {
    double from;
    double to;
};

double Narrowest(Span span) {
    return std::max(NARROWEST,
                    NARROWEST_RELATIVE * std::max(std::fabs(span.from), std::fabs(span.to)));
}

// Scaled about `centre`, but never narrower than the narrowest range there.
Span ScaledAbout(Span span, double centre, double factor) {
    const double width = span.to - span.from;
    const double narrowest = Narrowest({centre - width / 2, centre + width / 2});
    if (width * factor < narrowest)
        factor = std::min(1.0, narrowest / width);
    return {centre + (span.from - centre) * factor, centre + (span.to - centre) * factor};
}

bool Within(Span span) {
    return std::fabs(span.from) <= PLOT_LIMIT && std::fabs(span.to) <= PLOT_LIMIT &&
           span.to - span.from >= Narrowest(span) * (1 - 1e-9);
}

// Widened about its centre to `half` on either side, in its own direction,
// but never narrower than it was.
Span Widened(Span span, double half) {
    const double low = std::min(span.from, span.to);
    const double high = std::max(span.from, span.to);
    const double centre = (low + high) / 2;
    const Span wide{std::min(low, centre - half), std::max(high, centre + half)};
    return span.to < span.from ? Span{wide.to, wide.from} : wide;
}

ViewRanges Checked(const ViewRanges& now, Span x, Span y) {
    if (!Within(x) || !Within(y))
        return now;
    return {x.from, x.to, y.from, y.to};
}

} // namespace

double GRAPH_PlotX(const ViewRanges& view, int width, int column) {
    return CALC_Sample(column, width, view.x0, view.x1);
}

double GRAPH_PlotY(const ViewRanges& view, int height, int row) {
    return CALC_Sample(height - 1 - row, height, view.y0, view.y1);
}

ViewRanges GRAPH_PlotAscending(const ViewRanges& view) {
    return {std::min(view.x0, view.x1), std::max(view.x0, view.x1), std::min(view.y0, view.y1),
            std::max(view.y0, view.y1)};
}

// The axis with the larger unit keeps its ends exactly.
ViewRanges GRAPH_PlotEqualUnits(const ViewRanges& view, int width, int height) {
    const int columns = std::max(width - 1, 1);
    const int rows = std::max(height - 1, 1);
    const double perColumn = std::fabs(view.x1 - view.x0) / columns;
    const double perRow = std::fabs(view.y1 - view.y0) / rows;
    if (perColumn >= perRow) {
        const Span y = Widened({view.y0, view.y1}, perColumn * rows / 2);
        return {view.x0, view.x1, y.from, y.to};
    }
    const Span x = Widened({view.x0, view.x1}, perRow * columns / 2);
    return {x.from, x.to, view.y0, view.y1};
}

bool GRAPH_PlotRangeHolds(double from, double to) {
    return Within({std::min(from, to), std::max(from, to)});
}

ViewRanges GRAPH_PlotZoomAt(const ViewRanges& view, int width, int height, QPoint at, int steps) {
    const double factor = std::ldexp(1.0, -steps);
    const int column = std::clamp(at.x(), 0, width - 1);
    const int row = std::clamp(at.y(), 0, height - 1);
    return Checked(view, ScaledAbout({view.x0, view.x1}, GRAPH_PlotX(view, width, column), factor),
                   ScaledAbout({view.y0, view.y1}, GRAPH_PlotY(view, height, row), factor));
}

ViewRanges GRAPH_PlotZoomToBox(const ViewRanges& view, int width, int height, QPoint from,
                               QPoint to) {
    const int left = std::clamp(std::min(from.x(), to.x()), 0, width - 1);
    const int right = std::clamp(std::max(from.x(), to.x()), 0, width - 1);
    const int top = std::clamp(std::min(from.y(), to.y()), 0, height - 1);
    const int bottom = std::clamp(std::max(from.y(), to.y()), 0, height - 1);
    return Checked(view, {GRAPH_PlotX(view, width, left), GRAPH_PlotX(view, width, right)},
                   {GRAPH_PlotY(view, height, bottom), GRAPH_PlotY(view, height, top)});
}

ViewRanges GRAPH_PlotPan(const ViewRanges& view, int width, int height, QPoint by) {
    const double dx = -by.x() * (view.x1 - view.x0) / std::max(width - 1, 1);
    const double dy = by.y() * (view.y1 - view.y0) / std::max(height - 1, 1);
    return Checked(view, {view.x0 + dx, view.x1 + dx}, {view.y0 + dy, view.y1 + dy});
}
