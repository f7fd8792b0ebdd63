#include "zoom.h"

#include "picture.h"
#include "range_field.h"
#include "store.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CELLS_PER_PIXEL = 0.5;
constexpr int LAST_CELL = GRID_SIZE - 1;
constexpr std::size_t ZOOM_TRAIL_LENGTH = 100;
// Halving or doubling this often takes any range the fields hold past their
// precision or their limits (2^64 is far beyond their 2e9 steps), and keeps
// the factor finite: 2^1024 would make 0 times infinity of an edge cell.
constexpr int STEPS_TO_THE_LIMITS = 64;

// The value a range field shows for v: four decimals, within the limits.
double FieldValue(double v) {
    return std::clamp(GRAPH_FieldRounded(v), -RANGE_LIMIT, RANGE_LIMIT);
}

// From and to as the fields hold them, at least one step apart, in the
// order of the range shown.
AxisRange Fitted(AxisRange range, bool descending) {
    AxisRange fitted{FieldValue(range.from), FieldValue(range.to)};
    if (fitted.from != fitted.to)
        return fitted;
    double low = fitted.from;
    if (low + RANGE_STEP > RANGE_LIMIT)
        low = RANGE_LIMIT - RANGE_STEP;
    const double high = FieldValue(low + RANGE_STEP);
    low = FieldValue(low);
    return descending ? AxisRange{high, low} : AxisRange{low, high};
}

AxisRange ScaledAround(AxisRange range, double centre, double factor) {
    return {centre + (range.from - centre) * factor, centre + (range.to - centre) * factor};
}

// Moves the range by `shift`, but no further than the limits allow.
AxisRange Shifted(AxisRange range, double shift) {
    const double low = std::min(range.from, range.to);
    const double high = std::max(range.from, range.to);
    shift = std::clamp(shift, -RANGE_LIMIT - low, RANGE_LIMIT - high);
    return {range.from + shift, range.to + shift};
}

ViewRanges Combined(const ViewRanges& now, AxisRange x, AxisRange y, ZoomAxes axes) {
    const AxisRange fx = Fitted(x, now.x.from > now.x.to);
    if (axes == ZoomAxes::XOnly)
        return {fx, now.y};
    return {fx, Fitted(y, now.y.from > now.y.to)};
}

} // namespace

void ZoomTrail::Push(const ViewRanges& left) {
    steps_.push_back(left);
    if (steps_.size() > ZOOM_TRAIL_LENGTH)
        steps_.pop_front();
}

std::optional<ViewRanges> ZoomTrail::Back() {
    if (steps_.empty())
        return std::nullopt;
    const ViewRanges previous = steps_.back();
    steps_.pop_back();
    return previous;
}

int GRAPH_CellAt(int pixel) {
    return GRAPH_SampleAt(std::clamp(pixel, 0, PICTURE_LAST));
}

ViewRanges GRAPH_ZoomToBox(const ViewRanges& now, int px0, int py0, int px1, int py1,
                           ZoomAxes axes) {
    const int left = GRAPH_CellAt(std::min(px0, px1));
    const int right = GRAPH_CellAt(std::max(px0, px1));
    const int top = GRAPH_CellAt(std::min(py0, py1));
    const int bottom = GRAPH_CellAt(std::max(py0, py1));
    return Combined(now, {pos_xy[left].x, pos_xy[right].x}, {pos_xy[top].y, pos_xy[bottom].y},
                    axes);
}

ViewRanges GRAPH_ZoomAt(const ViewRanges& now, int px, int py, int steps, ZoomAxes axes) {
    const double factor =
        std::ldexp(1.0, -std::clamp(steps, -STEPS_TO_THE_LIMITS, STEPS_TO_THE_LIMITS));
    return Combined(now, ScaledAround(now.x, pos_xy[GRAPH_CellAt(px)].x, factor),
                    ScaledAround(now.y, pos_xy[GRAPH_CellAt(py)].y, factor), axes);
}

ViewRanges GRAPH_Pan(const ViewRanges& now, int dx, int dy, ZoomAxes axes) {
    const double cellsX = dx * CELLS_PER_PIXEL;
    const double cellsY = dy * CELLS_PER_PIXEL;
    return Combined(now, Shifted(now.x, -cellsX * (now.x.to - now.x.from) / LAST_CELL),
                    Shifted(now.y, -cellsY * (now.y.to - now.y.from) / LAST_CELL), axes);
}
