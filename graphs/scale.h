#pragma once

// The plotted range is widened by the smallest normal float on both sides, so
// that a grid of zeros still has a range.
constexpr double RANGE_MARGIN = 0x1p-126;

// Places a plotted value on the steps 0..top of the range low..high:
// lround((value - low) * (top / (high - low))). A range too wide for a double
// is scaled on halved operands instead; a result that is still undefined (an
// empty range, a value that is not finite) gives the middle step, lround(top / 2);
// one outside 0..top is clamped.
int GRAPH_ScaleStep(double value, double low, double high, int top);
