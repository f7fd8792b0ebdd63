#pragma once

// One axis of a view: its value at the first point and at the last, in
// either order.
struct AxisRange {
    double from = 0;
    double to = 1;

    bool operator==(const AxisRange&) const = default;
};

// The ranges of a view: x from its left column to its right one, y from its
// bottom row to its top one.
struct ViewRanges {
    AxisRange x;
    AxisRange y;

    bool operator==(const ViewRanges&) const = default;
};

// The x of a column and the y of a row (row 0 is the top) of a view of
// width x height points, each end of a range on the outermost points.
double CALC_ViewX(const ViewRanges& ranges, int width, int column);
double CALC_ViewY(const ViewRanges& ranges, int height, int row);
