#pragma once

#include "store.h"

#include <span>

// Puts every cell into the reset state: every byte RESET_BYTE, padding
// included.
void CALC_Reset(std::span<ret_cell> cells);
void CALC_Reset(ret_cell (&cells)[GRID_SIZE][GRID_SIZE]);
void CALC_Reset(ret_cell (&cells)[GRID_SIZE]);

// Sample i of `count` evenly spaced samples from `from` to `to`, both ends
// included; the only sample of a count of 1 is `from`.
double CALC_Sample(int i, int count, double from, double to);

// Fills pos_xy with 101 evenly spaced samples of each range.
void CALC_SetGrid(double x0, double x1, double y0, double y1);

// The hyperbolic tangent, computed so that nothing overflows.
double MATH_FisherInv(double v);

// Sets plot of a valid cell: folded, or a copy of val. An invalid cell keeps
// its plot.
void CALC_Fold(ret_cell& cell, bool folding);
