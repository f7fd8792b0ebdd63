/*
 * Steps once from the larger magnitude towards zero; two zeros give 0.
 */
#include "double_gap.h"

#include <algorithm>
#include <cmath>

double CALC_DoubleGap(double low, double high) {
    const double largest = std::max(std::fabs(low), std::fabs(high));
    return largest - std::nextafter(largest, 0.0);
}
