#pragma once

#include "store.h"

// Puts every cell into the reset state: every byte 0x01.
void CALC_Reset(ret_cell (&cells)[GRID_SIZE][GRID_SIZE]);
void CALC_Reset(ret_cell (&cells)[GRID_SIZE]);

// Fills pos_xy with 101 evenly spaced samples of each range.
void CALC_SetGrid(double x0, double x1, double y0, double y1);

// The hyperbolic tangent, computed so that nothing overflows.
double MATH_FisherInv(double v);

// Sets plot of every valid cell of ret_2d: folded, or a copy of val.
void CALC_Fold(bool folding);
