#include "grid.h"

#include <cmath>
#include <cstring>

void CALC_Reset(std::span<ret_cell> cells) {
    std::memset(cells.data(), RESET_BYTE, cells.size_bytes());
}

void CALC_Reset(ret_cell (&cells)[GRID_SIZE][GRID_SIZE]) {
    CALC_Reset(std::span(&cells[0][0], std::size_t{GRID_SIZE} * GRID_SIZE));
}

void CALC_Reset(ret_cell (&cells)[GRID_SIZE]) {
    CALC_Reset(std::span(cells));
}

// The operations in a fixed order so that every build gives the same bits
// (the target compiles without contraction to FMA).
double CALC_Sample(int i, int count, double from, double to) {
    if (count == 1)
        return from;
    const double a = count - 1 - i;
    const double b = i;
    const double towardEnd = b * to;
    const double fromStart = a * from;
    return (towardEnd + fromStart) / (count - 1);
}

void CALC_SetGrid(double x0, double x1, double y0, double y1) {
    for (int i = 0; i < GRID_SIZE; ++i) {
        pos_xy[i].x = CALC_Sample(i, GRID_SIZE, x0, x1);
        pos_xy[i].y = CALC_Sample(i, GRID_SIZE, y0, y1);
    }
}

double MATH_FisherInv(double v) {
    if (std::isnan(v))
        return v;
    if (std::isinf(v))
        return v > 0 ? 1.0 : -1.0;
    // exp is only taken of a non-positive number, so nothing overflows.
    double t = 2 * v;
    const bool negate = !(t > 0);
    if (!negate)
        t = -t;
    const double e = std::exp(t);
    const double r = (1 - e) / (e + 1);
    return negate ? -r : r;
}

void CALC_Fold(ret_cell& cell, bool folding) {
    if (cell.err == 0)
        cell.plot = folding ? MATH_FisherInv(cell.val) : cell.val;
}
