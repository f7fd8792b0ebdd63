/*
 * Maps a value linearly onto the steps 0..top, and catches a NaN before the clamp because both of
 * the clamp's comparisons are false for it.
 */
#include "scale.h"

#include <cmath>

namespace {

double Scaled(double value, double low, double high, int top) {
    // With low 0, high 10 and top 100, the value 2.5 gives 2.5 * 10 = 25.
    return (value - low) * (top / (high - low));
}

} // namespace

int GRAPH_ScaleStep(double value, double low, double high, int top) {
    double step = Scaled(value, low, high, top);
    if (!std::isfinite(high - low)) {
        // Halving every operand keeps the differences finite and the ratio unchanged.
        step = Scaled(value / 2, low / 2, high / 2, top);
    }
    if (std::isnan(step) || std::isinf(step)) {
        step = top / 2.0;
    }
    if (step < 0) {
        return 0;
    }
    if (step > top) {
        return top;
    }
    return static_cast<int>(std::lround(step));
}
