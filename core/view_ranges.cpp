/*
 * Maps a view's columns and rows to positions in its ranges.
 */
#include "view_ranges.h"

#include "grid.h"

double CALC_ViewX(const ViewRanges& ranges, int width, int column) {
    return CALC_Sample(column, width, ranges.x.from, ranges.x.to);
}

double CALC_ViewY(const ViewRanges& ranges, int height, int row) {
    // Rows count downwards: with height 3, row 0 takes sample 2.
    return CALC_Sample(height - 1 - row, height, ranges.y.from, ranges.y.to);
}
