/*
 * Tests the grid's sample positions, the reset of its result cells, and the folding of values into
 * plot values. The cell arrays and pos_xy are globals shared by the tests, so a test resets or
 * refills what it reads before checking it. Comparisons go down to the bit where == would hide a
 * difference, as between 0.0 and -0.0.
 */
#include "grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The double whose eight bytes are all 0x01, which is what a reset leaves in val and plot.
constexpr double RESET_VALUE = 7.748604185489348e-304;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <std::size_t N> bool AllBytesAre(const void* data, unsigned char byte) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < N; ++i) {
        if (bytes[i] != byte)
            return false;
    }
    return true;
}

bool IsReset(const ret_cell& cell) {
    return AllBytesAre<sizeof cell>(&cell, 0x01);
}

} // namespace

TEST(ResetTest, EveryByteBecomesOneSoCellsReadInvalidWithTheResetValue) {
    ret_2d[7][9] = {0, 2.0, 3.0};
    ret_1d[100] = {0, -1.0, 4.0};
    CALC_Reset(ret_2d);
    CALC_Reset(ret_1d);
    EXPECT_TRUE(AllBytesAre<sizeof ret_2d>(ret_2d, 0x01));
    EXPECT_TRUE(AllBytesAre<sizeof ret_1d>(ret_1d, 0x01));
    // This holds because err is one byte wide; a four-byte integer of such bytes would read
    // 0x01010101.
    EXPECT_EQ(ret_2d[7][9].err, 1);
    EXPECT_EQ(ret_2d[7][9].val, RESET_VALUE);
    EXPECT_EQ(ret_1d[100].plot, RESET_VALUE);
}

TEST(SetGridTest, RangesGiveEvenlySpacedSamples) {
    struct Case {
        double from, to;
        double (*expected)(int i);
    };
    const Case cases[] = {
        {0, 1, [](int i) { return i / 100.0; }},
        {1, 0, [](int i) { return (100 - i) / 100.0; }},
        {5, 5, [](int) { return 5.0; }},
        {-100000, 100000, [](int i) { return (i - 50) * 2000.0; }},
    };
    for (const Case& c : cases) {
        // y gets the ends swapped, so its sample i must equal sample 100 - i of x: over -100000 to
        // 100000, x at 33 is -34000 and y is 34000.
        CALC_SetGrid(c.from, c.to, c.to, c.from);
        for (int i = 0; i < GRID_SIZE; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pos_xy[i].x, c.expected(i));
            EXPECT_EQ(pos_xy[i].y, c.expected(100 - i));
        }
    }
}

TEST(SetGridTest, RoundsEachProductThenTheSumThenDividesByOneHundred) {
    // A fused multiply-add, a multiplication by 0.01 or the form
    // x0 + (x1 - x0) * i / 100 each give a different last bit here.
    CALC_SetGrid(-1.3, 2.9, 0, 1);
    // The sample is (67 * -1.3 + 33 * 2.9) / 100, about 0.086.
    EXPECT_TRUE(SameBits(pos_xy[33].x, 0x1.604189374bc66p-4));
}

TEST(FisherInvTest, IsTheHyperbolicTangentComputedWithoutOverflow) {
    struct Case {
        double v;
        double expected;
        double tolerance;
    };
    // A tolerance of 0 demands the exact value. At 20 the true result is nearer to 1 than to any
    // other double, and at 1e300 a plain exponential would overflow to infinity.
    const Case cases[] = {
        {0.5, 0.462117157260, 1e-12},
        {-1, -0.761594155956, 1e-12},
        {3, std::tanh(3.0), 1e-15},
        {20, 1, 0},
        {-20, -1, 0},
        {1e300, 1, 0},
        {-1e308, -1, 0},
        {HUGE_VAL, 1, 0},
        {-HUGE_VAL, -1, 0},
        {1e-300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(MATH_FisherInv(c.v), c.expected, c.tolerance);
    }
    // Checked by bits, since a tolerance cannot tell -0.0 from 0.0.
    EXPECT_TRUE(SameBits(MATH_FisherInv(0), -0.0));
    EXPECT_TRUE(std::isnan(MATH_FisherInv(NAN)));
}

class FoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        CALC_Reset(ret_2d);
        // Valid cells have err 0 and start with a plot of 99 that folding must replace.
        for (int k = 0; k < 3; ++k)
            ret_2d[k][k] = {0, values[k], 99.0};
        ret_2d[50][60].val = 5.0; // still invalid
    }

    const double values[3] = {3.0, -0.0, 1e-310};
};

namespace {

void FoldAll(bool folding) {
    for (auto& row : ret_2d) {
        for (ret_cell& cell : row)
            CALC_Fold(cell, folding);
    }
}

} // namespace

TEST_F(FoldTest, OnFoldsEveryValidCell) {
    FoldAll(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(SameBits(ret_2d[k][k].plot, MATH_FisherInv(values[k])));
    // The val of 5 must not reach plot while err is still set.
    EXPECT_EQ(ret_2d[50][60].plot, RESET_VALUE);
    EXPECT_TRUE(IsReset(ret_2d[100][100]));
}

TEST_F(FoldTest, OffCopiesEveryValidCellBitForBit) {
    FoldAll(false);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(SameBits(ret_2d[k][k].plot, values[k]));
    EXPECT_EQ(ret_2d[50][60].plot, RESET_VALUE);
    EXPECT_TRUE(IsReset(ret_2d[100][100]));
}
