/*
 * Checks how a value on a range becomes a whole step from 0 to top, including ranges that are
 * empty, infinite or too wide for a double.
 */
#include "scale.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ScaleStep, PlacesValuesAndFallsBackToTheMiddleWhenUndefined) {
    struct Case {
        const char* what;
        double value, low, high;
        int top;
        int expected;
    };
    // Half way on 2..4 is 127.5 of 255 and 100.5 of 201, rounded to 128 and 101. The same middle
    // steps stand in where no position can be computed, while finite values beyond the range are
    // held at 0 or top.
    const Case cases[] = {
        {"lower end", 2, 2, 4, 255, 0},
        {"upper end", 4, 2, 4, 255, 255},
        {"half way rounds away from zero", 3, 2, 4, 255, 128},
        {"row scale", 3, 2, 4, 201, 101},
        {"empty range", 5, 5, 5, 255, 128},
        {"empty range, row scale", 5, 5, 5, 201, 101},
        {"range too wide: lower end", -1e308, -1e308, 1e308, 255, 0},
        {"range too wide: upper end", 1e308, -1e308, 1e308, 255, 255},
        {"range too wide: middle", 0, -1e308, 1e308, 255, 128},
        {"widest range", -1.7976931348623157e308, -1.7976931348623157e308, 1.7976931348623157e308,
         201, 0},
        {"value not a number", NAN, 0, 1, 255, 128},
        {"range not a number", 1, NAN, 2, 255, 128},
        {"infinite value", INFINITY, 0, 1, 255, 128},
        {"infinite range", 1, -INFINITY, INFINITY, 255, 128},
        {"above the range", 1e300, 0, 1, 255, 255},
        {"below the range", -1e300, 0, 1, 255, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GRAPH_ScaleStep(c.value, c.low, c.high, c.top), c.expected) << c.what;
    }
}

} // namespace
